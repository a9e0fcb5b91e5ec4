#pragma once

#include "game/gate/gate_row.h"

namespace game {

// Where the player always starts, and how he faces; the scene is laid out around it.
inline constexpr engine::Vec3 kStandaloneStart{95.54f, 213.152f, 58.129f};
inline constexpr engine::Vec3 kStandaloneStartEuler{0.0f, 2.576f, 0.0f};

extern const GateRow kStandaloneGate;

}  // namespace game
