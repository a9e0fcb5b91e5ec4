/*
 * Puts targets on the scene's radar and keeps the radar's list. Register adds a target and then
 * recurses through its children, and the manager stores a handle to each without duplicates.
 * Activation is a separate flag: switching it off does not take a target off the list.
 */
#include "game/space/framework/radar/trackable.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "game/core/stored_keys.h"

namespace game::zeltra {

engine::Vec3 Trackable::Position() const {
  return object().position();
}

void Trackable::onCreate() {
  createTarget(log(), kNoSceneManager);
}

void Trackable::onStart() {
  startTarget(isRootTrackable);
}

void Trackable::onFrame() {
  GetVortextStatus = settings().getString(keys::kDansleVortex, flags::kFalse);
  // This step only switches off: once the stored flag changes back, activated stays false until
  // something else sets it.
  if (GetVortextStatus == flags::kTrue) activated = false;
}

void Trackable::Register() {
  if (TrackableSceneManager* radar = TrackableSceneManager::Instance()) radar->Register(*this);
  forChildren([](Trackable& c) { c.Register(); });
}

void TrackableSceneManager::Register(Trackable& trackable) {
  const bool known =
      std::any_of(trackables_.begin(), trackables_.end(),
                  [&trackable](const engine::Handle<Trackable>& h) { return h.get() == &trackable; });
  if (!known) trackables_.emplace_back(&trackable);
}

void TrackableSceneManager::Unregister(Trackable& trackable) {
  std::erase_if(trackables_,
                [&trackable](const engine::Handle<Trackable>& h) { return h.get() == &trackable; });
}

std::vector<Trackable*> TrackableSceneManager::Trackables() const {
  std::vector<Trackable*> live;
  // Asked several times a frame by every ship: one allocation, not one for each doubling.
  live.reserve(trackables_.size());
  for (const auto& h : trackables_) {
    // Handles that have gone null stay in the list and are skipped here, as is an object marked
    // destroyed whose handle still resolves.
    if (Trackable* t = h.get(); t != nullptr && !t->object().destroyed()) live.push_back(t);
  }
  return live;
}

bool TrackableSceneManager::Lists(const Trackable& trackable) const {
  // Checked first so that the answer agrees with Trackables, which leaves destroyed targets out
  // even while they are still in the list.
  if (trackable.object().destroyed()) return false;
  return std::any_of(trackables_.begin(), trackables_.end(),
                     [&trackable](const engine::Handle<Trackable>& h) { return h.get() == &trackable; });
}

}  // namespace game::zeltra
