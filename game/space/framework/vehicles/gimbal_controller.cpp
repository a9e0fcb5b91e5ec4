/*
 * Turns a pair of pivots towards a point, by a given amount or back to zero, by writing their
 * local Euler angles. TrackPosition finds a yaw and a pitch in the frames of the pivots' parents,
 * clamps them and hands them to turnTo, which ResetGimbal calls with zeros; Rotate clamps and
 * writes its angles itself. onFrame refreshes the flag that TrackPosition and Rotate test before
 * they move anything.
 */
#include "game/space/framework/vehicles/gimbal_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/world/level_seam.h"

namespace game::zeltra {

namespace {

float signedDegrees(float degrees) {
  const float wrapped = engine::wrapDegrees(degrees);
  // A wrapped 350 becomes -10, so that it can be compared with limits such as -90..90.
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

float stepTowards(float from, float to, float maxStep) {
  // Lands exactly on `to` once it is within `maxStep`: at 90 degrees per second a 0.02 s frame
  // moves at most 1.8 degrees.
  return from + std::clamp(to - from, -maxStep, maxStep);
}

}  // namespace

void GimbalController::onCreate() {
  repeatLevelCreateStep(*this);
}

void GimbalController::onStart() {
  repeatLevelStartStep(*this, own);
}

void GimbalController::onFrame() {
  disabled = levelShipCloaked(*this);
}

float GimbalController::HorizontalAngle() const {
  const engine::SceneObject* pivot = horizontalPivot.get();
  return pivot != nullptr ? signedDegrees(pivot->localEulerAngles().y) : 0.0f;
}

float GimbalController::VerticalAngle() const {
  const engine::SceneObject* pivot = verticalPivot.get();
  return pivot != nullptr ? signedDegrees(pivot->localEulerAngles().x) : 0.0f;
}

float GimbalController::clampedYaw(float yaw) const {
  return noConstraintsHorizontal ? signedDegrees(yaw)
                                 : std::clamp(yaw, minHorizontalAngle, maxHorizontalAngle);
}

float GimbalController::clampedPitch(float pitch) const {
  return std::clamp(pitch, minVerticalAngle, maxVerticalAngle);
}

void GimbalController::turnTo(float yaw, float pitch, bool snap) {
  const float frame = time().deltaTime;
  if (engine::SceneObject* pivot = horizontalPivot.get()) {
    // From 170 to a wanted -170 the difference of -340 wraps to 20, so the goal becomes 190 and
    // the pivot steps forward over the seam.
    float from = HorizontalAngle();
    // All the way round, the short way is the way to go.
    if (noConstraintsHorizontal) yaw = from + signedDegrees(yaw - from);
    pivot->setLocalEulerAngles(
        {0.0f, snap ? yaw : stepTowards(from, yaw, horizontalTrackingSpeed * frame), 0.0f});
  }
  if (engine::SceneObject* pivot = verticalPivot.get()) {
    const float from = VerticalAngle();
    pivot->setLocalEulerAngles(
        {snap ? pitch : stepTowards(from, pitch, verticalTrackingSpeed * frame), 0.0f, 0.0f});
  }
}

void GimbalController::TrackPosition(engine::Vec3 target, float& angleToTarget, bool snapToTarget) {
  // Set before the early returns, so a gimbal that is disabled or has no pivots still reports a
  // defined angle.
  angleToTarget = kNoAngle;
  if (disabled) return;
  engine::SceneObject* yawPivot = horizontalPivot.get();
  engine::SceneObject* pitchPivot = verticalPivot.get();
  float yaw = HorizontalAngle();
  if (yawPivot != nullptr) {
    // In the frame the pivot turns in: its parent's, at the pivot.
    const engine::SceneObject* parent = yawPivot->parent();
    const engine::Vec3 local =
        (parent != nullptr ? parent->inverseTransformPoint(target) : target) - yawPivot->localPosition();
    yaw = clampedYaw(glm::degrees(std::atan2(local.x, local.z)));
  }
  float pitch = VerticalAngle();
  if (pitchPivot != nullptr) {
    // As the pitch pivot will see it once the yaw is done.
    const engine::SceneObject* parent = pitchPivot->parent();
    engine::Vec3 local =
        (parent != nullptr ? parent->inverseTransformPoint(target) : target) - pitchPivot->localPosition();
    // The yaw pivot has not turned yet. With yaw 0 now and 30 wanted, a target 30 degrees to the
    // side is rotated by -30 and lies straight ahead.
    if (parent != nullptr && parent == yawPivot) {
      local = engine::quatFromEuler({0.0f, HorizontalAngle() - yaw, 0.0f}) * local;
    }
    // Negated because positive pitch looks down: a target 10 up and 10 ahead gives -45.
    pitch = clampedPitch(-glm::degrees(std::atan2(local.y, std::hypot(local.x, local.z))));
  }
  turnTo(yaw, pitch, snapToTarget);
  // Measured after turnTo, so the angle is what remains once this step is done.
  const engine::SceneObject* aim = pitchPivot != nullptr ? pitchPivot : yawPivot;
  if (aim == nullptr) return;
  const engine::Vec3 toTarget = normalizedOrZero(target - aim->position());
  // Rounding can push the dot product just past 1, where acos has no result. A target exactly at
  // the pivot gives a zero direction and reports 90.
  angleToTarget = glm::degrees(std::acos(std::clamp(glm::dot(aim->forward(), toTarget), -1.0f, 1.0f)));
}

void GimbalController::Rotate(float horizontalRotation, float verticalRotation) {
  if (disabled) return;
  if (engine::SceneObject* pivot = horizontalPivot.get())
    pivot->setLocalEulerAngles({0.0f, clampedYaw(HorizontalAngle() + horizontalRotation), 0.0f});
  if (engine::SceneObject* pivot = verticalPivot.get())
    pivot->setLocalEulerAngles({clampedPitch(VerticalAngle() + verticalRotation), 0.0f, 0.0f});
}

void GimbalController::ResetGimbal(bool snapToCenter) {
  turnTo(0.0f, 0.0f, snapToCenter);
}

}  // namespace game::zeltra
