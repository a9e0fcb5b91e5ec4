#pragma once

#include "game/gate/world_gate_state.h"

namespace game {

// The mothership's size while it is in sight: on its way down, landed, and parked after the climb.
inline constexpr float kMothershipScale = 0.2f;

// What every start of the home world's wave mission does: the battle music takes over (unless it
// plays already), the mothership shows at its parking point and descends, and the glyph keys are held.
void startWaveMission(WorldGateState& home);

}  // namespace game
