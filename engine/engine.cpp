/*
 * Runs the game's frame and carries the game from one scene to the next. Load requests are only
 * recorded while a frame or an activation runs; processPendingLoad then builds the scene and
 * activate swaps it in, moving kept objects across before the old scene ends. Systems are told at
 * each stage, in the order they were added. Shutdown ends the scene first and saves settings last.
 */
#include "engine/engine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/quoted.h"

namespace engine {

namespace {
constexpr float kHeldLoadProgress = 0.9f;
// The fixed step is not a binary fraction; a little slack keeps 50 steps a second exact over long runs.
constexpr double kStepSlack = 1e-9;

// One line: what was lost, which keys, and why.
std::string describeLoss(const UnsavedSettings& lost) {
  // With a wipe and the keys a and b lost, the parts join as the removal of every stored key and 2
  // keys, with both names in brackets.
  std::vector<std::string> parts;
  if (lost.wipe) parts.emplace_back("the removal of every stored key");
  if (!lost.keys.empty()) {
    std::vector<std::string> keys;
    for (const std::string& key : lost.keys) keys.push_back(engine::quoted(key));
    parts.push_back(
        fmt::format("{} key{} ({})", keys.size(), keys.size() == 1 ? "" : "s", fmt::join(keys, ", ")));
  }
  return fmt::format("Stored settings lost: {} could not be saved: {}", fmt::join(parts, " and "),
                     lost.problem);
}

// One flag shared by all engines and read only in the constructor, so changing it leaves existing
// engines as they are.
bool& keptChecksByDefault() {
  static bool on = false;
  return on;
}
}  // namespace

void Engine::setKeptChecksByDefault(bool on) {
  keptChecksByDefault() = on;
}

// Members are initialised in the order the class declares them: the scene host takes the log, time
// and settings, the template scene takes the host, and the resources take the template scene. Keep
// that order in the header.
Engine::Engine(std::unique_ptr<SettingsStore> settings, std::unique_ptr<PermissionService> permissions)
    : settings_(std::move(settings)),
      permissions_(std::move(permissions)),
      sceneHost_{*this, log_, time_, *settings_},
      templateScene_(std::make_unique<Scene>(sceneHost_, "templates", -1)),
      resources_(std::make_unique<Resources>(*templateScene_)),
      keptChecks_(keptChecksByDefault()) {}

Engine::~Engine() {
  shutdown();
  // Resources and templates go after the systems that may hold on to them.
  systems_.clear();
  // The cached pointers refer to the systems just destroyed.
  systemsByType_.clear();
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The scene ends before the flush, so settings written by its ending steps are still saved.
  endActiveScene();
  settings_->flushAtClose();
  if (const UnsavedSettings lost = settings_->unsaved(); !lost.empty()) log_.error(describeLoss(lost));
}

void Engine::endActiveScene() {
  if (active_) {
    // Systems hear of the ending while the scene is still whole.
    for (auto& s : systems_) s->onSceneEnding(*this, *active_);
    active_->end();
    active_.reset();
  }
  log_.flushRepeats();
}

bool Engine::loadScene(std::string_view name) {
  if (!scenes_.contains(name)) {
    log_.error(fmt::format("Scene \"{}\" is not registered; staying in the current scene", name));
    return false;
  }
  pendingLoad_ = std::string(name);
  // A direct load displaces a background load still waiting, staged scene included; whoever holds
  // its handle sees it cancelled.
  if (pendingAsync_ && !pendingAsync_->done_) {
    pendingAsync_->cancelled_ = true;
    pendingAsync_->staged_.reset();
    pendingAsync_.reset();
  }
  // During a frame or an activation the name just waits, so a scene is not replaced while its own
  // steps run. Otherwise the new scene is active before this returns.
  if (!inFrame_ && !activating_) processPendingLoad();
  return true;
}

bool Engine::loadScene(int buildIndex) {
  const std::string* name = scenes_.nameAt(buildIndex);
  if (name == nullptr) {
    log_.error(fmt::format("No scene has build index {}; staying in the current scene", buildIndex));
    return false;
  }
  return loadScene(*name);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  if (!scenes_.contains(name)) {
    log_.error(fmt::format("Scene \"{}\" is not registered; staying in the current scene", name));
    // The caller gets a cancelled load, not null, for an unknown name.
    load->cancelled_ = true;
    return load;
  }
  // A newer request replaces an older one that has not been activated yet.
  if (pendingAsync_) {
    pendingAsync_->cancelled_ = true;
    pendingAsync_->staged_.reset();
  }
  pendingAsync_ = load;
  return load;
}

std::unique_ptr<Scene> Engine::build(const std::string& name) {
  const SceneBuilder* builder = scenes_.find(name);
  auto scene = std::make_unique<Scene>(sceneHost_, name, scenes_.indexOf(name).value_or(-1));
  if (builder != nullptr) (*builder)(*scene);
  return scene;
}

void Engine::keepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  // Only roots move between scenes. A handle is kept so that activate can tell when the object has
  // been destroyed.
  const Handle<SceneObject> handle = root->handle();
  if (std::find(kept_.begin(), kept_.end(), handle) == kept_.end()) kept_.push_back(handle);
}

void Engine::activate(std::unique_ptr<Scene> scene) {
  activating_ = true;
  // Destroyed objects must leave the list before the loop below dereferences its handles.
  std::erase_if(kept_, [](const Handle<SceneObject>& h) { return h.empty() || h->destroyed(); });
  if (active_) {
    // Moving comes before endActiveScene, or the kept objects would end with the old scene.
    for (const Handle<SceneObject>& kept : kept_) active_->moveRootTo(*kept, *scene);
  }
  endActiveScene();
  active_ = std::move(scene);
  time_.sceneLoadTime = time_.time;
  // Time left over from the old scene must not trigger physics steps in the new one.
  physicsAccumulator_ = 0.0;
  for (auto& s : systems_) s->onSceneStarting(*this, *active_);
  active_->beginLife();
  for (auto& s : systems_) s->onSceneLoaded(*this, *active_);
  activating_ = false;
}

void Engine::processPendingLoad() {
  // A load requested while a scene comes to life (a router's creation step) is carried out right after.
  for (int guard = 0; guard < 16; ++guard) {
    if (!pendingLoad_.empty()) {
      // The name is cleared before activation, so a request made while the scene comes to life is
      // stored and picked up by the next pass.
      const std::string name = std::exchange(pendingLoad_, {});
      activate(build(name));
      continue;
    }
    if (pendingAsync_ && !pendingAsync_->cancelled_) {
      SceneLoad& load = *pendingAsync_;
      // The scene is built once. While activation is held back, it stays staged and this check
      // repeats on later frames.
      if (!load.staged_) {
        load.staged_ = build(load.name_);
        load.progress_ = kHeldLoadProgress;
      }
      if (load.allowActivation) {
        // Taking the pointer out keeps the load alive for the lines below and frees the slot, so a
        // new background request made during activation does not cancel this one.
        auto keep = std::move(pendingAsync_);
        activate(std::move(load.staged_));
        load.progress_ = 1.0f;
        load.done_ = true;
        continue;
      }
    }
    return;
  }
  log_.error("Scene loads keep requesting further loads; stopped after 16");
}

void Engine::frame(float frameTime) {
  inFrame_ = true;
  const float unscaled = std::clamp(frameTime, 0.0f, kMaxFrameTime);
  const float scaled = unscaled * time_.timeScale;
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = scaled;
  time_.time += scaled;
  time_.unscaledTime += unscaled;

  for (auto& s : systems_) s->onInput(*this);

  physicsAccumulator_ += scaled;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next.
  while (active_ && physicsAccumulator_ + kStepSlack >= time_.fixedDeltaTime) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    // Code run inside the step sees the fixed step as its delta; the frame's own value is put back
    // at the end of each pass.
    time_.deltaTime = time_.fixedDeltaTime;
    active_->runPhysicsSteps();
    for (auto& s : systems_) s->onSimulate(*this, time_.fixedDeltaTime);
    for (auto& s : systems_) s->onDispatch(*this);
    ++physicsSteps_;
    active_->routines().notePhysicsStep();
    active_->routines().resumeAfterPhysicsStep();
    time_.inPhysicsStep = false;
    time_.deltaTime = scaled;
  }

  if (active_) {
    active_->runPendingStarts();
    active_->runFrameSteps();
    active_->routines().resumeDue();
    active_->runLateFrameSteps();
    active_->routines().resumeAtEndOfFrame();
    active_->flushDestroyed();
  }
  for (auto& s : systems_) s->onFrameEnd(*this);
  inFrame_ = false;
  // The frame flag is already cleared here, so a check that throws does not leave the engine
  // marked as inside a frame.
  if (keptChecks_ && active_) active_->checkKept();
  processPendingLoad();
  flushSettings();
}

void Engine::flushSettings() {
  settings_->flush();
  // A failed save keeps its changes for the next frame; say so once rather than every frame.
  if (std::string problem = settings_->flushProblem(); !problem.empty()) {
    log_.errorOnce("Stored settings not saved yet: " + problem);
  }
}

}  // namespace engine
