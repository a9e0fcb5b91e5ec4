#pragma once

#include <string>

#include "game/gate/first_style_manager.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The older standalone gate manager: the first-style gate in a scene of its own, with a state nobody
// else touches. Its row: the home world's addresses, one sequence counter, one closing sound, lamp
// chevrons lit by range, no tutorial page, no seat, no Earth entry, the player always at one point.
class ManageWayring2 : public engine::ComponentOf<ManageWayring2, FirstStyleManager> {
 public:
  ManageWayring2();

  static WorldGateState& state();

  std::string touchPhase = "ended";
};

}  // namespace game
