#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace game::zeltra {

class Trackable;

// The scene's radar: every target registered, in the order registered.
class TrackableSceneManager : public engine::ComponentOf<TrackableSceneManager> {
 public:
  static TrackableSceneManager* Instance() { return instance.get(); }

  void onCreate() override { instance.claim(*this); }
  // Once each.
  void Register(Trackable& trackable);
  void Unregister(Trackable& trackable);
  // The live ones; targets whose objects are gone drop out.
  std::vector<Trackable*> Trackables() const;
  // Whether Trackables() holds `trackable`.
  bool Lists(const Trackable& trackable) const;

 private:
  std::vector<engine::Handle<Trackable>> trackables_;
  inline static SceneWideInstance<TrackableSceneManager> instance;
};

}  // namespace game::zeltra
