#include "game/space/framework/radar/tracker.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

std::vector<Trackable*> Tracker::Targets() const {
  std::vector<Trackable*> tracked;
  const TrackableSceneManager* radar = TrackableSceneManager::Instance();
  if (radar == nullptr) return tracked;
  const engine::SceneObject& ownVehicle = hierarchyRoot(object());
  for (Trackable* t : radar->Trackables()) {
    // A ship that listed itself would be the first thing ahead of its own guns.
    if (t->Activated() && t->object().activeInHierarchy() && !t->object().isDescendantOf(ownVehicle)) {
      tracked.push_back(t);
    }
  }
  return tracked;
}

}  // namespace game::zeltra
