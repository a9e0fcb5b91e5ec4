#pragma once

#include <string>

#include "game/gate/first_style_manager.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The snow world's gate manager: the shared first-style manager on the snow world's row, whose start
// step also lays the mission's hooks (the bomber hidden, its smoke and fire out, the dialogue panel away
// and the first dialogue waiting). The mission and the companions reach the state through the gate
// states, not through here.
class ManageWayringSnow : public engine::ComponentOf<ManageWayringSnow, FirstStyleManager> {
 public:
  ManageWayringSnow();

  // The snow world's class-wide state: it lives as long as the program.
  static WorldGateState& state();

  // Per instance.
  std::string touchPhase = "ended";

 protected:
  void startWorld() override;
};

}  // namespace game
