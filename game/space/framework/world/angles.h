#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace game::zeltra {

inline constexpr float kDegreesPerRadian = 57.29578f;

// The angle between two vectors in degrees; 0 when either is too short to have a direction.
inline float angleDegrees(engine::Vec3 a, engine::Vec3 b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

}  // namespace game::zeltra
