/*
 * Rotates its own object to show the ship's motion. SetCameraEntity subscribes to view changes,
 * OnCameraViewChanged decides whether the effect is active, and the physics step eases the local
 * rotation towards a tilt built from the body's velocities.
 */
#include "game/space/framework/cameras/vehicle_control_animator.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_view_target.h"

namespace game::zeltra {

void VehicleControlAnimator::SetCameraEntity(CameraEntity* entity) {
  cameraEntity = engine::Handle<CameraEntity>(entity);
  viewTargetChanged_.attach(*this, entity, [this](CameraViewTarget* v) { OnCameraViewChanged(v); });
  // Applies the view already in use, since the subscription reports only later changes.
  if (entity != nullptr) OnCameraViewChanged(entity->CurrentViewTarget());
}

void VehicleControlAnimator::OnCameraViewChanged(CameraViewTarget* newCameraViewTarget) {
  // Back to the identity rotation on every view change, so a part that becomes inactive is not
  // left tilted.
  object().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!specifyCameraViews) {
    activated = true;
    return;
  }
  const CameraView* view = newCameraViewTarget != nullptr ? newCameraViewTarget->CameraView() : nullptr;
  activated =
      view != nullptr && std::any_of(cameraViews.begin(), cameraViews.end(),
                                     [view](const engine::Handle<CameraView>& v) { return v.get() == view; });
}

void VehicleControlAnimator::onPhysicsStep() {
  const engine::Rigidbody* body = m_Body.get();
  if (!activated || body == nullptr) return;
  const engine::Quat toLocal = glm::inverse(body->object().rotation());
  const engine::Vec3 w = toLocal * body->angularVelocity();
  const engine::Vec3 v = toLocal * body->velocity();
  // With the default factors, a yaw rate of 1 and a sideways speed of 10 give 5 degrees of yaw and
  // 10 * -0.15 - 20 = -21.5 degrees of roll.
  const engine::Quat target = engine::quatFromEuler({w.x * verticalTurnFollowing, w.y * sideTurnFollowing,
                                                     v.x * sideMovementToRoll - w.y * sideRotationToRoll});
  object().setLocalRotation(glm::slerp(object().localRotation(), target, animationLerpSpeed));
}

}  // namespace game::zeltra
