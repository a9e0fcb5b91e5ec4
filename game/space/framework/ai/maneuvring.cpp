#include "game/space/framework/ai/maneuvring.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game::zeltra {

namespace {

using engine::Vec3;
using Axis = PIDController3D::Axis;

// Below this yaw a ship does not bank at all; from 45 degrees more it banks fully.
constexpr float kFullBankYaw = 45.0f;
constexpr float kBankDeadWeight = 0.05f;
constexpr float kIntegralCone = 25.0f;
constexpr float kIntegralReach = 100.0f;  // world units from the target where translation stops integrating

Vec3 level(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// The vehicle's pose as the steering reads it. A turn reads the same pose several times over; read once,
// each value is the one every read gives, so the errors come out the same to the bit.
struct Pose {
  Vec3 position;
  engine::Quat rotation;
  Vec3 forward;  // as SceneObject::forward() and right() work them out
  Vec3 right;
  explicit Pose(const engine::SceneObject& vehicle)
      : position(vehicle.position()),
        rotation(vehicle.rotation()),
        forward(rotation * engine::kForward),
        right(rotation * engine::kRight) {}
};

Vec3 unaffectedRelPos(const engine::SceneObject& vehicle, const Pose& pose, Vec3 point) {
  const Vec3 flat = normalizedOrZero(level(pose.forward));
  const engine::Quat heading = engine::lookRotation(flat, engine::kUp);
  return (glm::inverse(heading) * (point - pose.position)) / vehicle.lossyScale();
}

float rollFromHorizon(const Pose& pose) {
  // The quarter turn about the vertical is worked out once: it is the same rotation every call.
  static const engine::Quat kQuarterTurn = engine::angleAxis(90.0f, engine::kUp);
  const Vec3 levelRight = kQuarterTurn * level(pose.forward);
  const Vec3 right = pose.right;
  const float angle = angleBetween(levelRight, right);
  return right.y - levelRight.y < 0.0f ? -angle : angle;
}

}  // namespace

Vec3 Maneuvring::GetRollAndPitchUnaffectedRelPos(const engine::SceneObject& vehicle, Vec3 point) {
  return unaffectedRelPos(vehicle, Pose(vehicle), point);
}

float Maneuvring::GetRollAngleFromHorizon(const engine::SceneObject& vehicle) {
  return rollFromHorizon(Pose(vehicle));
}

void Maneuvring::TurnToward(const engine::SceneObject& vehicle, Vec3 targetPosition, Vec3 maxRotationAngles,
                            PIDController3D& steeringPIDController) {
  const Pose pose(vehicle);
  const Vec3 relative = unaffectedRelPos(vehicle, pose, targetPosition);
  const float yawAbs = angleBetween(level(relative), engine::kForward);
  const float yaw = relative.x < 0.0f ? -yawAbs : yawAbs;
  const float bankWeight = std::clamp(yawAbs / kFullBankYaw - kBankDeadWeight, 0.0f, 1.0f);

  float bank = angleBetween({relative.x, relative.y, 0.0f}, engine::kUp);
  if (relative.x > 0.0f) bank = -bank;
  bank = std::clamp(bank, -maxRotationAngles.z, maxRotationAngles.z);
  const float roll = rollFromHorizon(pose);

  const Vec3 toTarget = normalizedOrZero(targetPosition - pose.position);
  float targetPitch = angleBetween(toTarget, level(toTarget));
  if (relative.y > 0.0f) targetPitch = -targetPitch;
  targetPitch = std::clamp(targetPitch, -maxRotationAngles.x, maxRotationAngles.x);
  const Vec3 forward = pose.forward;
  float pitch = angleBetween(forward, level(forward));
  if (forward.y > 0.0f) pitch = -pitch;
  const float pitchError = targetPitch - pitch;

  // Yaw and pitch are errors about the level frame; a rolled ship feels them on its own axes.
  const Vec3 turned = engine::angleAxis(roll, engine::kForward) * Vec3(yaw, pitchError, 0.0f);
  const float rollError = bankWeight * bank - roll;
  steeringPIDController.SetError(Axis::X, turned.y, -turned.y);
  steeringPIDController.SetError(Axis::Y, turned.x, -turned.x);
  steeringPIDController.SetError(Axis::Z, rollError, -rollError);

  const float offNose = angleBetween(forward, targetPosition - pose.position);
  steeringPIDController.SetIntegralInfluence(offNose > kIntegralCone ? 0.0f : 1.0f);
}

void Maneuvring::TranslateToward(const engine::Rigidbody& rBody, Vec3 targetPosition,
                                 PIDController3D& movementPIDController) {
  const engine::SceneObject& body = rBody.object();
  const Vec3 local = body.inverseTransformPoint(targetPosition);
  const Vec3 velocity = rBody.velocity();
  const float closing =
      glm::dot(normalizedOrZero(velocity), normalizedOrZero(targetPosition - body.position()));
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    const int i = static_cast<int>(axis);
    movementPIDController.SetError(axis, local[i], -std::abs(velocity[i] * closing));
  }
  movementPIDController.SetIntegralInfluence(
      std::clamp(1.0f - glm::length(local) / kIntegralReach, 0.0f, 1.0f));
}

}  // namespace game::zeltra
