#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat angleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat quatFromEuler(Vec3 degrees) {
  return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

Quat lookRotation(Vec3 direction, Vec3 up, Quat whenZero) {
  constexpr float kNoLength = 1e-6f;
  constexpr float kParallel = 0.9999f;
  const float length = glm::length(direction);
  if (!(length > kNoLength)) return whenZero;
  const Vec3 forward = direction / length;
  const Vec3 upHint = std::abs(glm::dot(forward, glm::normalize(up))) > kParallel ? kForward : up;
  return glm::quatLookAtLH(forward, upHint);
}

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vec3 eulerFromQuat(const Quat& rotation) {
  const Quat q = glm::normalize(rotation);
  const Vec3 forward = q * kForward;
  const Vec3 right = q * kRight;
  const Vec3 up = q * kUp;
  const float sinPitch = glm::clamp(-forward.y, -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch);
  float yaw;
  float roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis, so roll takes none of it.
    roll = 0.0f;
    yaw = std::atan2(-right.z, right.x);
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

}  // namespace engine
