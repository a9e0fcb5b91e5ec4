#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/radar/team.h"
#include "game/space/framework/radar/trackable.h"

namespace game::zeltra {

// Holds the one target a vehicle's weapons and HUD are on. Filters by team and kind decide what may be
// selected; selecting none clears the selection.
class TargetSelector : public engine::ComponentOf<TargetSelector> {
 public:
  bool specifySelectableTeams = false;
  std::vector<engine::Handle<Team>> selectableTeams;
  bool specifySelectableTypes = false;
  std::vector<engine::Handle<TrackableType>> selectableTypes;
  bool selectHighestDepthChild = false;  // a ship's deepest part (a turret) rather than the ship
  bool callSelectEventOnTarget = true;
  bool audioEnabled = true;
  engine::Handle<engine::SoundSource> selectedTargetChangedAudio;
  Event<Trackable*> onSelectedTargetChanged;  // the new target, or none

  Trackable* SelectedTarget() const { return selectedTarget.get(); }
  bool IsSelectable(const Trackable& trackable) const;
  virtual void Select(Trackable* trackable);

 protected:
  engine::Handle<Trackable> selectedTarget;
};

}  // namespace game::zeltra
