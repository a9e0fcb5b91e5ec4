/*
 * Moves the selection from one target to another. A request is filtered first, then the old target
 * is told, a sound may play, the choice may move down to a child target, and listeners hear the
 * result last.
 */
#include "game/space/framework/radar/target_selector.h"

#include <algorithm>

namespace game::zeltra {

namespace {

// Compares the pointers behind the handles, so a target without a team passes the team filter only
// if the list holds a null entry.
template <class T>
bool listed(const std::vector<engine::Handle<T>>& list, const engine::Handle<T>& item) {
  return std::any_of(list.begin(), list.end(),
                     [&item](const engine::Handle<T>& h) { return h.get() == item.get(); });
}

}  // namespace

bool TargetSelector::IsSelectable(const Trackable& trackable) const {
  if (specifySelectableTeams && !listed(selectableTeams, trackable.Team())) return false;
  if (specifySelectableTypes && !listed(selectableTypes, trackable.TrackableType())) return false;
  return true;
}

void TargetSelector::Select(Trackable* trackable) {
  if (trackable == selectedTarget.get()) return;
  if (trackable != nullptr && !IsSelectable(*trackable)) return;
  if (Trackable* previous = selectedTarget.get()) previous->Unselect();
  if (engine::SoundSource* sound = selectedTargetChangedAudio.get(); sound != nullptr && audioEnabled) {
    sound->play();
  }
  if (trackable != nullptr && selectHighestDepthChild) {
    // Follows the first child at each level; the level limit ends the walk even if the links form
    // a loop.
    for (int level = 0; level < kMaxTrackableLevels && !trackable->ChildTrackables().empty(); ++level) {
      Trackable* child = trackable->ChildTrackables().front().get();
      if (child == nullptr) break;
      trackable = child;
    }
  }
  // Stored before the events below, so a listener that asks for SelectedTarget already gets the
  // new one.
  selectedTarget = engine::Handle<Trackable>(trackable);
  if (trackable != nullptr && callSelectEventOnTarget) trackable->Select();
  onSelectedTargetChanged.raise(trackable);
}

}  // namespace game::zeltra
