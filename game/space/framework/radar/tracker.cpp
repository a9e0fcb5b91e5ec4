#include "game/space/framework/radar/tracker.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

namespace {

// Whether a target on the radar is one to list for the ship `ownVehicle`.
bool trackedBy(const Trackable& t, const engine::SceneObject& ownVehicle) {
  // A ship that listed itself would be the first thing ahead of its own guns.
  return t.Activated() && t.object().activeInHierarchy() && !t.object().isDescendantOf(ownVehicle);
}

}  // namespace

std::vector<Trackable*> Tracker::Targets() const {
  const TrackableSceneManager* radar = TrackableSceneManager::Instance();
  if (radar == nullptr) return {};
  const engine::SceneObject& ownVehicle = hierarchyRoot(object());
  // The radar's own list, thinned where it stands.
  std::vector<Trackable*> tracked = radar->Trackables();
  std::erase_if(tracked, [&ownVehicle](const Trackable* t) { return !trackedBy(*t, ownVehicle); });
  return tracked;
}

bool Tracker::Tracks(const Trackable& target) const {
  const TrackableSceneManager* radar = TrackableSceneManager::Instance();
  return radar != nullptr && radar->Lists(target) && trackedBy(target, hierarchyRoot(object()));
}

}  // namespace game::zeltra
