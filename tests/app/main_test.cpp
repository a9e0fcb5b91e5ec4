#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/sqlite_settings.h"
#include "support/temp_dir.h"

extern char** environ;

namespace app {
namespace {

// Everything the dynamic loader says about the files it loads, for one run of the program.
std::string loadedFilesOf(const std::string& arguments) {
  const std::string command = fmt::format("LD_DEBUG=files '{}' {} 2>&1", WAYRING_BINARY, arguments);
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    pclose(pipe);
  }
  return output;
}

// A headless run opens no window, decodes no video, makes no clip, plays no sound and draws no text, so
// it starts without the desktop module (SDL2, libepoxy and what they pull in), libav, the media module,
// SDL_mixer and SDL_ttf.
TEST(ProgramStartTest, AHeadlessRunLoadsNoMediaLibraries) {
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-start");
  std::filesystem::create_directories(dir);
  const std::string loaded =
      loadedFilesOf(fmt::format("--headless --frames 2 --settings '{}'", (dir / "settings.db").string()));
  std::filesystem::remove_all(dir);
  ASSERT_NE(loaded.find("libBulletCollision"), std::string::npos) << "the loader's report is there";
  for (const char* library :
       {"libavcodec", "libavformat", "libswscale", "libwayring_media", "libSDL2_mixer", "libSDL2_ttf",
        "libwayring_desktop", "libSDL2-2.0", "libepoxy", "libX11", "libpulse", "libasound"}) {
    EXPECT_EQ(loaded.find(library), std::string::npos) << library;
  }
}

// A screenshot needs a window, which the program opens through the desktop module: the module loads and
// finds every function of the engine it calls in the program.
TEST(ProgramStartTest, AScreenshotOpensTheWindowThroughTheDesktopModule) {
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-window");
  std::filesystem::create_directories(dir);
  {
    std::FILE* script = std::fopen((dir / "script.txt").string().c_str(), "w");
    ASSERT_NE(script, nullptr);
    std::fputs("frames 2\n", script);
    std::fclose(script);
  }
  const std::string output = loadedFilesOf(
      fmt::format("--settings '{}' --script '{}' --screenshot '{}'", (dir / "settings.db").string(),
                  (dir / "script.txt").string(), (dir / "shot.png").string()));
  const bool pictured = std::filesystem::exists(dir / "shot.png");
  std::filesystem::remove_all(dir);
  const std::size_t refused = output.find("cannot open the window");
  if (refused != std::string::npos && (output.find("no video", refused) != std::string::npos ||
                                       output.find("no OpenGL", refused) != std::string::npos))
    GTEST_SKIP() << "no offscreen GL here";
  EXPECT_EQ(refused, std::string::npos) << output.substr(refused == std::string::npos ? 0 : refused, 300);
  EXPECT_NE(output.find("libwayring_desktop"), std::string::npos);
  EXPECT_NE(output.find("libSDL2-2.0"), std::string::npos);
  EXPECT_TRUE(pictured);
}

// The program as a child process, its output and errors on one pipe that is read all along (a child
// that logs every frame would otherwise stop on a full pipe). The window, if any, is on SDL's offscreen
// video driver, so a windowed run needs no display server.
class ChildProgram {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ChildProgram(const std::vector<std::string>& arguments,
                        const std::string& videoDriver = "offscreen") {
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> words = {WAYRING_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=" + videoDriver, "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    output_ = ends[0];
  }
  ~ChildProgram() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& output() const { return text_; }

  // Reads until `wanted` has been written or the child closes its output; false on the deadline.
  bool readUntil(const std::string& wanted, Clock::duration within) {
    const auto deadline = Clock::now() + within;
    while (text_.find(wanted) == std::string::npos) {
      if (!readSome(deadline)) return false;
    }
    return true;
  }
  void signal(int number) const { kill(pid_, number); }
  // The exit status once the child has ended (reading its output to the end), nothing on the deadline.
  std::optional<int> wait(Clock::duration within) {
    const auto deadline = Clock::now() + within;
    while (readSome(deadline)) {
    }
    if (!closed_) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    status_ = status;
    return status;
  }

 private:
  // False once the output is closed or the deadline has passed.
  bool readSome(Clock::time_point deadline) {
    if (closed_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) return Clock::now() < deadline;
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    text_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  bool closed_ = false;
  std::string text_;
  std::optional<int> status_;
};

// Generous: the machine may be loaded, and a run that ignores the signal waits out the whole limit.
constexpr auto kStartLimit = std::chrono::seconds(120);
constexpr auto kEndLimit = std::chrono::seconds(30);

struct SignalRow {
  const char* name;
  bool script;  // a script that ends in a picture, drawn in a hidden window; otherwise the game in a window
  int signal;
};

class SignalTest : public ::testing::TestWithParam<SignalRow> {
 protected:
  void SetUp() override {
    dir_ = engine::testing::uniqueTempDir("wayring-signal");
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// An interrupt ends a run with a window as it ends a headless one: the loop stops between frames, the
// store is saved and closed, and the program exits by itself instead of being killed by the signal. A
// script cut short says so, writes no picture and does not claim success; the game, which runs until it
// is stopped, ends with 0.
TEST_P(SignalTest, EndsTheRunWithTheStoreSaved) {
  const SignalRow& row = GetParam();
  const std::filesystem::path store = dir_ / "settings.db";
  const std::filesystem::path shot = dir_ / "shot.png";
  std::vector<std::string> args = {"--settings", store.string(), "--scene", "Apocalyptic_Scene"};
  if (row.script) {
    const std::filesystem::path script = dir_ / "long.txt";
    std::ofstream(script) << "set SignalTest kept\nseconds 86400\n";
    args.insert(args.end(), {"--script", script.string(), "--screenshot", shot.string()});
  }
  ChildProgram child(args);
  ASSERT_TRUE(child.started());
  // The lava world's gate logs every frame: frames are being played.
  const bool playing = child.readUntil("VortexMat", kStartLimit);
  if (child.output().find("cannot open the window") != std::string::npos) {
    GTEST_SKIP() << "no offscreen GL here: " << child.output().substr(0, 300);
  }
  ASSERT_TRUE(playing) << child.output().substr(0, 2000);
  child.signal(row.signal);
  const std::optional<int> status = child.wait(kEndLimit);
  ASSERT_TRUE(status) << "still running after the signal";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, the store left as it was";
  const std::string tail =
      child.output().substr(child.output().size() > 2000 ? child.output().size() - 2000 : 0);
  if (row.script) {
    EXPECT_EQ(WEXITSTATUS(*status), 1) << tail;
    EXPECT_NE(child.output().find("interrupted; the rest of the script did not run"), std::string::npos)
        << tail;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "no picture of a script cut short";
  } else {
    EXPECT_EQ(WEXITSTATUS(*status), 0) << tail;
  }
  engine::SettingsOpenResult opened = engine::openSettingsFile(store);
  EXPECT_EQ(opened.problem, "");
  EXPECT_EQ(opened.store->getString("LastPlanet", ""), "3") << "what the lava world stored on arrival";
  if (row.script) {
    EXPECT_EQ(opened.store->getString("SignalTest", ""), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, SignalTest,
                         ::testing::Values(SignalRow{"WindowTerm", false, SIGTERM},
                                           SignalRow{"WindowInt", false, SIGINT},
                                           SignalRow{"PictureScriptTerm", true, SIGTERM},
                                           SignalRow{"PictureScriptInt", true, SIGINT}),
                         [](const ::testing::TestParamInfo<SignalRow>& row) {
                           return std::string(row.param.name);
                         });

// A headless run asked for a screenshot draws it all the same, in a hidden window; where no window can be
// opened at all (here a video driver that does not exist) it says so and writes nothing, rather than a
// blank picture passed off as the one asked for.
TEST(HeadlessScreenshotTest, IsDrawnInAHiddenWindowOrRefusedWhereNoneOpens) {
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-headless-shot");
  std::filesystem::create_directories(dir);
  const std::filesystem::path shot = dir / "shot.png";
  const std::vector<std::string> args = {
      "--headless",   "--frames",   "2", "--scene", "Scene_01", "--settings", (dir / "settings.db").string(),
      "--screenshot", shot.string()};
  {
    ChildProgram child(args);
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.wait(kStartLimit);
    ASSERT_TRUE(status && WIFEXITED(*status)) << child.output().substr(0, 2000);
    if (child.output().find("cannot open the window") != std::string::npos) {
      std::filesystem::remove_all(dir);
      GTEST_SKIP() << "no offscreen GL here";
    }
    EXPECT_EQ(WEXITSTATUS(*status), 0) << child.output().substr(0, 2000);
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(data, nullptr);
    int lit = 0;
    for (int i = 0; i < width * height; ++i) lit += (data[4 * i] | data[4 * i + 1] | data[4 * i + 2]) != 0;
    stbi_image_free(data);
    EXPECT_GT(lit, width * height / 2) << "the forest, not the cleared black frame";
  }
  std::filesystem::remove(shot);
  {
    ChildProgram child(args, "no-such-driver");
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.wait(kStartLimit);
    ASSERT_TRUE(status && WIFEXITED(*status)) << child.output().substr(0, 2000);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_NE(
        child.output().find("cannot draw the screenshot " + shot.string() + ": no window could be opened"),
        std::string::npos)
        << child.output().substr(0, 2000);
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
