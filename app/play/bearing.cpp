/*
 * Converts radians and directions into angles in degrees.
 */
#include "app/play/bearing.h"

#include <algorithm>
#include <cmath>

namespace app::play {

float degrees(float radians) {
  return radians * 57.29578f;
}

float wrapped(float angle) {
  // Subtracts the nearest multiple of 360, so 270 becomes -90.
  return std::remainder(angle, 360.0f);
}

Bearing bearingOf(engine::Vec3 direction) {
  const float length = glm::length(direction);
  // A zero vector has no direction and would divide by zero.
  if (length <= 0.0f) return {};
  const engine::Vec3 d = direction / length;
  // Rounding can push y just past 1, where asin gives NaN.
  return {degrees(std::atan2(d.x, d.z)), degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

}  // namespace app::play
