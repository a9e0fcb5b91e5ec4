#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_slot.h"
#include "engine/platform/permissions.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_registry.h"
#include "engine/settings/settings_store.h"

namespace engine {

class Engine;

// A platform service with a part in the frame (physics, input, audio, UI, the window). Services run
// their hooks in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onInput(Engine& /*engine*/) {}                     // frame start: input, UI pointer events
  virtual void onSimulate(Engine& /*engine*/, float /*step*/) {}  // each fixed step, after the components'
  virtual void onDispatch(Engine& /*engine*/) {}                  // each fixed step: buffered physics events
  virtual void onFrameEnd(Engine& /*engine*/) {}                  // after destruction, before a scene change
  virtual void onSceneStarting(Engine& /*engine*/, Scene& /*scene*/) {}  // built, before its first steps
  virtual void onSceneLoaded(Engine& /*engine*/, Scene& /*scene*/) {}    // after its components' starts
  virtual void onSceneEnding(Engine& /*engine*/, Scene& /*scene*/) {}    // before its components end
};

// A scene load running in the background. Progress stops at 0.9 while the load is held back; once
// activation is allowed the scene replaces the active one at the end of the frame.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool cancelled() const { return cancelled_; }
  const std::string& sceneName() const { return name_; }
  bool allowActivation = true;

 private:
  friend class Engine;
  std::string name_;
  std::unique_ptr<Scene> staged_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool cancelled_ = false;
};

class Engine {
 public:
  Engine(std::unique_ptr<SettingsStore> settings, std::unique_ptr<PermissionService> permissions);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale; }
  SettingsStore& settings() { return *settings_; }
  PermissionService& permissions() { return *permissions_; }
  Resources& resources() { return *resources_; }
  // Every random draw of the game comes from here.
  Random& random() { return random_; }
  SceneRegistry& scenes() { return scenes_; }
  // What every scene of this engine is made with.
  SceneHost& sceneHost() { return sceneHost_; }
  Scene* activeScene() { return active_.get(); }
  const Scene* activeScene() const { return active_.get(); }

  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    systemsByType_.clear();
    return ref;
  }
  // The first service of type T, or null. Components ask for theirs several times a frame, so the
  // answer (null included) is kept per type until a service is added.
  template <class T>
  T* system() const {
    const std::size_t slot = typeSlot<T>();
    if (slot < systemsByType_.size() && systemsByType_[slot].known)
      return static_cast<T*>(systemsByType_[slot].found);
    T* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get())) != nullptr) break;
    }
    if (slot >= systemsByType_.size()) systemsByType_.resize(slot + 1);
    systemsByType_[slot] = {true, found};
    return found;
  }

  // Replaces the active scene at the end of the frame (at once outside a frame). An unknown name is
  // logged and changes nothing. The last request of a frame wins.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  // The object's root, with everything under it, moves into every scene loaded from now on, alive (see
  // Scene::moveRootTo); destroying it ends that.
  void keepAcrossLoads(SceneObject& object);

  // One frame of `frameTime` seconds (clamped at kMaxFrameTime, then scaled). The order:
  // input and UI events -> fixed physics steps (components, simulate, events, routines waiting for a
  // step) -> pending start steps -> frame steps -> routines due -> late frame steps -> end-of-frame
  // routines -> deferred destruction -> frame end -> pending scene load -> settings made durable.
  void frame(float frameTime);
  bool inFrame() const { return inFrame_; }
  std::int64_t physicsStepCount() const { return physicsSteps_; }
  // A check of everything kept between frames, for the tests: at the end of every frame the active
  // scene's kept answers (Scene::checkKept), and after every sync the physics', are held against answers
  // worked out afresh, and one that differs throws StaleKept out of the frame. It costs more than the
  // keeping saves. A new engine takes the default, which the tests' main turns on.
  void setKeptChecks(bool on) { keptChecks_ = on; }
  bool keptChecks() const { return keptChecks_; }
  static void setKeptChecksByDefault(bool on);

  // Ends the active scene and makes everything durable, logging what could not be saved as lost; the
  // destructor does it too.
  void shutdown();
  // The game asks the program to end (a Quit button); the program's loop stops after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void processPendingLoad();
  void endActiveScene();
  void flushSettings();
  void activate(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> build(const std::string& name);

  Log log_;
  Time time_;
  Random random_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<PermissionService> permissions_;
  SceneHost sceneHost_;
  SceneRegistry scenes_;
  std::unique_ptr<Scene> templateScene_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  struct KnownSystem {
    bool known = false;
    void* found = nullptr;  // the service as the type asked for
  };
  mutable std::vector<KnownSystem> systemsByType_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::shared_ptr<SceneLoad> pendingAsync_;
  std::vector<Handle<SceneObject>> kept_;
  double physicsAccumulator_ = 0.0;
  std::int64_t physicsSteps_ = 0;
  bool keptChecks_;
  bool inFrame_ = false;
  bool activating_ = false;
  bool shutDown_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
