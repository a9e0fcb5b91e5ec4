#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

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

}  // namespace
}  // namespace app
