#pragma once

#include "game/gate/gate_row.h"

namespace game {

// The home world's gate: the centre key, separate sequence counters, the arrival placement, the
// tutorial page, the gate ship's seat.
extern const GateRow kHomeWorldGate;

// Where a player who did not come through the gate starts, and how he faces; the scene is laid out
// around it.
inline constexpr engine::Vec3 kHomeWorldStart{36.0f, -0.69f, -14.83792f};
inline constexpr engine::Vec3 kHomeWorldStartEuler{0.0f, 2.576f, 0.0f};
// Where a player who came through the gate starts, in front of it, and how he faces.
inline constexpr engine::Vec3 kHomeWorldArrival{34.0f, 14.0f, 76.0f};
inline constexpr engine::Vec3 kHomeWorldArrivalEuler{0.0f, -189.223f, 0.0f};

}  // namespace game
