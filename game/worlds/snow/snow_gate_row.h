#pragma once

#include "game/gate/gate_row.h"

namespace game {

// The snow world's gate: the gate worlds' shared counter, burst and arrival, on a ring of its own angles,
// with the keys held while the swarm is out and the story's objects found with the gate's.
extern const GateRow kSnowWorldGate;

}  // namespace game
