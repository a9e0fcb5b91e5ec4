/*
 * Returns a world's shared gate style as a small view, comparing the standing name to tell whether
 * it is the second style.
 */
#include "game/extras/gate_style.h"

#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"

namespace game {

GateStyleView gateStyle(World world) {
  const StylePart& style = gateState(world).style;
  return {.inPlace = style.GateInPlace,
          .secondStyle = style.GateInPlace == flags::kGateTessan,
          .secondGate = style.Gate2};
}

}  // namespace game
