#pragma once

#include "game/gate/gate_row.h"

namespace game {

// The home base's gate: no centre key (the gate opens by itself after the ring locks, on any address
// but the base's own), a ring that turns with the glyph count, separate horizon counters, an open
// horizon that closes itself, an iris that holds the burst back, the player always placed in front of
// the gate and pushed out of it.
extern const GateRow kHomeBaseGate;

// Where every visit starts, just in front of the gate's mouth, and the heading (719.869 degrees, two
// turns less 0.131).
inline constexpr engine::Vec3 kHomeBaseStart{-9.799268f, 3.14152f, -58.07477f};
inline constexpr engine::Vec3 kHomeBaseStartEuler{0.0f, 719.869f, 0.0f};
// The push-out ends once the player's local z is above this.
inline constexpr float kHomeBaseArrivalEdge = -57.11f;

}  // namespace game
