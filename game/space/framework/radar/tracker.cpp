#include "game/space/framework/radar/tracker.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

std::vector<Trackable*> Tracker::Targets() const {
  const TrackableSceneManager* radar = TrackableSceneManager::Instance();
  if (radar == nullptr) return {};
  const engine::SceneObject& ownVehicle = hierarchyRoot(object());
  // The radar's own list, thinned where it stands.
  std::vector<Trackable*> tracked = radar->Trackables();
  std::erase_if(tracked, [&ownVehicle](const Trackable* t) {
    // A ship that listed itself would be the first thing ahead of its own guns.
    return !t->Activated() || !t->object().activeInHierarchy() || t->object().isDescendantOf(ownVehicle);
  });
  return tracked;
}

}  // namespace game::zeltra
