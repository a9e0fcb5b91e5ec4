#pragma once

#include <string_view>

#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"

namespace game {

// What a world's second-style console reads of its gate style, as the world's gate-style switch keeps
// it: the style standing (read from stored "GateInPlace" at the switch's start step, written at the end
// of each swap) and the second style's model that the console spins. Read-only: only the switch changes
// the style.
struct GateStyleView {
  std::string_view inPlace;  // "GateOrvel", "GateTessan", or whatever the store held
  bool secondStyle = false;  // "GateTessan" stands
  ObjectRef secondGate;      // "Corvane_Wayring", empty until the switch has found it in this scene
};

GateStyleView gateStyle(World world);

}  // namespace game
