#pragma once

#include "engine/core/math.h"

namespace app::play {

float degrees(float radians);
// An angle in degrees brought into -180..180.
float wrapped(float angle);

// Yaw about the vertical (right positive) and elevation (up positive) of a direction, in degrees.
struct Bearing {
  float yaw = 0.0f;
  float elevation = 0.0f;
};
Bearing bearingOf(engine::Vec3 direction);

}  // namespace app::play
