#include "app/run_game.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "app/options.h"
#include "app/platform_setup.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/settings/sqlite_settings.h"
#include "scenes/scene_catalog.h"

namespace app {

namespace {

std::atomic<bool> quitRequested{false};

void requestQuit(int) { quitRequested = true; }

struct SignalGuard {
  SignalGuard() {
    quitRequested = false;
    previousInt = std::signal(SIGINT, requestQuit);
    previousTerm = std::signal(SIGTERM, requestQuit);
  }
  ~SignalGuard() {
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
  }
  void (*previousInt)(int);
  void (*previousTerm)(int);
};

}  // namespace

int runGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    err << "wayring: " << parsed.error << " (see --help)\n";
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help) {
    out << usage();
    return kExitOk;
  }

  // A script is read and checked whole before anything runs, so a bad line opens no store.
  std::optional<ScriptRunner> runner;
  if (options.scriptFile) {
    std::ifstream scriptFile(*options.scriptFile);
    if (!scriptFile) {
      err << "wayring: cannot read script " << options.scriptFile->string() << '\n';
      return kExitUsage;
    }
    runner.emplace(out, std::string(game::kFirstScene), options.frameTime);
    if (auto problem = runner->load(scriptFile)) {
      err << "wayring: " << options.scriptFile->string() << ": " << *problem << '\n';
      return kExitUsage;
    }
  }

  engine::SettingsOpenResult opened =
      engine::openSettingsFile(options.settingsFile.value_or(engine::defaultSettingsPath()));
  engine::Engine engine(std::move(opened.store), std::make_unique<engine::DesktopPermissions>());
  game::registerGameScenes(engine.scenes());

  if (runner) {
    runner->attach(engine);
    installPlatform(engine, options);
    if (!opened.problem.empty()) engine.log().error(opened.problem);
    auto problem = runner->run();
    engine.shutdown();
    if (problem) {
      err << "wayring: " << options.scriptFile->string() << ": " << *problem << '\n';
      return kExitUsage;
    }
    return kExitOk;
  }

  installPlatform(engine, options);
  if (!opened.problem.empty()) engine.log().error(opened.problem);
  SignalGuard signals;
  engine.loadScene(game::kFirstScene);
  // With a frame count the run is a batch job and goes flat out; otherwise it keeps real time.
  const auto period = std::chrono::duration<double>(options.frameTime);
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; !quitRequested && (!options.frames || frame < *options.frames); ++frame) {
    engine.frame(options.frameTime);
    if (!options.frames) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
  }
  engine.shutdown();
  return kExitOk;
}

}  // namespace app
