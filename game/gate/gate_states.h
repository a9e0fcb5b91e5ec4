#pragma once

#include "game/core/world_table.h"
#include "game/gate/world_extras.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The gate state of each of the nine worlds: what its gate manager and its companions share. Each lives
// as long as the program; a companion reaches its world's here, never through its manager's class.
WorldGateState& gateState(World world);

// Every world's gate state and extras back to a fresh program's values (tests).
void resetGateStates();

}  // namespace game
