#include "app/run_game.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "app/path_checks.h"
#include "app/platform_setup.h"
#include "app/script_runner.h"
#include "engine/capture/screen_capture.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"
#include "engine/settings/sqlite_settings.h"
#include "engine/window/window.h"
#include "scenes/scene_catalog.h"

namespace app {

namespace {

std::atomic<bool> quitRequested{false};

void requestQuit(int) {
  quitRequested = true;
}

struct SignalGuard {
  SignalGuard() {
    quitRequested = false;
    previousInt = std::signal(SIGINT, requestQuit);
    previousTerm = std::signal(SIGTERM, requestQuit);
    // A write past the file-size limit (ulimit -f) kills the program, without a word and with the
    // settings of the run unsaved; ignored, the write fails and is told as any failed save is.
    previousFileSize = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~SignalGuard() {
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::signal(SIGXFSZ, previousFileSize);
  }
  void (*previousInt)(int);
  void (*previousTerm)(int);
  void (*previousFileSize)(int);
};

// A picture needs a window to draw it; without one (it could not open) the screenshot would be a blank
// frame passed off as the picture asked for, so the run says so and stops before it plays.
bool canDrawScreenshot(engine::Engine& engine, const Options& options, std::ostream& err) {
  if (!options.screenshotFile || engine.system<engine::Window>() != nullptr) return true;
  err << "wayring: cannot draw the screenshot " << options.screenshotFile->string()
      << ": no window could be opened\n";
  return false;
}

// Writes the last frame where --screenshot asks for it; false (with the reason on `err`) when it cannot.
bool captureIfAsked(engine::Engine& engine, const Options& options, std::ostream& err) {
  if (!options.screenshotFile) return true;
  if (engine.system<engine::ScreenCapture>()->captureTo(engine, options.screenshotFile->string()))
    return true;
  err << "wayring: cannot write the screenshot " << engine::quoted(options.screenshotFile->string()) << '\n';
  return false;
}

}  // namespace

int runGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    err << "wayring: " << parsed.error << " (see --help)\n";
    return kExitUsage;
  }
  Options options = parsed.options;
  options.display = chooseDisplay(options, DisplayEnvironment::current());
  if (options.help) {
    out << usage();
    return kExitOk;
  }

  // Everything is checked before the store is opened, so that a wrong scene, path or script line leaves
  // the disk as it was.
  engine::SceneRegistry known;
  game::registerGameScenes(known);
  if (options.scene && !known.contains(*options.scene)) {
    err << "wayring: --scene: no scene named " << engine::quoted(*options.scene) << " (see --help)\n";
    return kExitUsage;
  }
  const std::string firstScene = options.scene.value_or(std::string(game::kFirstScene));

  const std::filesystem::path settingsFile = options.settingsFile.value_or(engine::defaultSettingsPath());
  for (const std::string& problem :
       {checkSettingsPath(settingsFile, options.settingsFile.has_value()),
        options.screenshotFile ? checkScreenshotPath(*options.screenshotFile) : std::string()}) {
    if (!problem.empty()) {
      err << "wayring: " << problem << '\n';
      return kExitUsage;
    }
  }

  std::optional<ScriptRunner> runner;
  if (options.scriptFile) {
    const ScriptText script = readScript(*options.scriptFile);
    if (!script.error.empty()) {
      err << "wayring: " << script.error << '\n';
      return kExitUsage;
    }
    runner.emplace(out, firstScene, options.frameTime,
                   [&known](std::string_view name) { return known.contains(name); });
    std::istringstream lines(script.text);
    if (auto problem = runner->load(lines)) {
      err << "wayring: " << engine::quoted(options.scriptFile->string()) << ": " << *problem << '\n';
      return kExitUsage;
    }
  }

  // Before the store opens, which may write, and before the platform: SDL, told to keep its hands off
  // the signals, leaves these handlers in place, so an interrupt ends every kind of run the same way,
  // the store saved.
  SignalGuard signals;
  engine::SettingsOpenResult opened = engine::openSettingsFile(settingsFile);
  engine::Engine engine(std::move(opened.store), std::make_unique<engine::DesktopPermissions>());
  game::registerGameScenes(engine.scenes());
  const auto installChecked = [&] {
    installPlatform(engine, options);
    if (!opened.problem.empty()) engine.log().error(opened.problem);
    return canDrawScreenshot(engine, options, err);
  };
  if (runner) {
    runner->attach(engine);
    runner->stopWhen([] { return quitRequested.load(); });
    if (!installChecked()) {
      engine.shutdown();
      return kExitFailure;
    }
    auto problem = runner->run();
    const bool captured = problem || captureIfAsked(engine, options, err);
    engine.shutdown();
    if (problem) {
      err << "wayring: " << engine::quoted(options.scriptFile->string()) << ": " << *problem << '\n';
      // A script cut short did not do what it says: no picture, and not the success code.
      return runner->stopped() ? kExitFailure : kExitUsage;
    }
    return captured && engine.settings().unsaved().empty() ? kExitOk : kExitFailure;
  }

  if (!installChecked()) {
    engine.shutdown();
    return kExitFailure;
  }
  // Scripts and tests keep the engine's fixed seed so that they repeat; a game played varies its
  // travel clips and random destinations from one launch to the next.
  engine.random().seed(std::random_device{}());
  engine.loadScene(firstScene);
  const engine::Window* window = engine.system<engine::Window>();
  const bool shown = window != nullptr && options.display == Display::Window;
  if (auto notice = headlessNotice(options, shown)) out << *notice << std::flush;
  // With a frame count the run is a batch job: fixed frame times, flat out. Otherwise a window with vsync
  // that swaps every frame is paced by the display and the game takes the time that really passed (the
  // engine clamps it); otherwise the loop keeps real time itself.
  const bool batch = options.frames.has_value();
  const bool displayPaced = !batch && window != nullptr && window->vsync() && window->drawsEveryFrame();
  const auto period = std::chrono::duration<double>(options.frameTime);
  auto next = std::chrono::steady_clock::now();
  auto last = next;
  for (long frame = 0; !quitRequested && (!batch || frame < *options.frames); ++frame) {
    if ((window != nullptr && window->quitRequested()) || engine.quitRequested()) break;
    float frameTime = options.frameTime;
    if (displayPaced) {
      const auto now = std::chrono::steady_clock::now();
      if (frame > 0) frameTime = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine.frame(frameTime);
    if (!batch && !displayPaced) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
  }
  const bool captured = captureIfAsked(engine, options, err);
  engine.shutdown();
  // The engine has logged what could not be saved; the exit code says so to whoever started the run.
  return captured && engine.settings().unsaved().empty() ? kExitOk : kExitFailure;
}

}  // namespace app
