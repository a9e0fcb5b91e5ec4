#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// A half-line from `origin` along `direction` (unit length).
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 at(float distance) const { return origin + direction * distance; }
};

// Euler angles in degrees as (x pitch, y yaw, z roll). A rotation built from them turns about z, then x,
// then y: positive pitch looks down (forward goes to -y), positive yaw turns right (forward goes to +x).
Quat quatFromEuler(Vec3 degrees);
// The inverse, each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& rotation);
Quat angleAxis(float degrees, Vec3 axis);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

// The rotation whose forward (+z) looks along `direction` with its up as near to `up` as it can be;
// looking straight along `up` takes the world forward as up instead. `whenZero` for a direction of no
// length (1e-6 or shorter, or not a number).
Quat lookRotation(Vec3 direction, Vec3 up = kUp, Quat whenZero = Quat(1.0f, 0.0f, 0.0f, 0.0f));

}  // namespace engine
