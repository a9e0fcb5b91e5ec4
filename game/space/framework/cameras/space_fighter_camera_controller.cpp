/*
 * Drives a camera entity's object after the current view target. Initialize collects the ship's
 * body and engines, either of which may be absent; the physics step then blends position and
 * rotation by the view target's follow strengths, and the frame step adjusts the field of view and
 * applies the locks. Without a view target the rig is not moved.
 */
#include "game/space/framework/cameras/space_fighter_camera_controller.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_follow.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/vehicles/engines.h"

namespace game::zeltra {

bool SpaceFighterCameraController::Initialize(CameraTarget& target) {
  // The base check comes first, so a refused target leaves the earlier body and engines in place.
  if (!VehicleCameraController::Initialize(target)) return false;
  vehicleBody = engine::Handle<engine::Rigidbody>(target.Rigidbody());
  vehicleEngines = engine::Handle<Engines>(target.object().getComponentInChildren<Engines>());
  return true;
}

void SpaceFighterCameraController::CameraControllerFixedUpdate() {
  zeltra::CameraEntity& entity = *cameraEntity;
  const CameraViewTarget* view = entity.CurrentViewTarget();
  if (view == nullptr) return;
  const engine::SceneObject& anchor = view->object();
  float lateral = 0.0f;
  if (const engine::Rigidbody* body = vehicleBody.get()) {
    const engine::Vec3 spin = anchor.inverseTransformDirection(body->angularVelocity());
    // The spin is in the anchor's frame, so y is yaw and z is roll. With a yawLateralOffset of 2,
    // a yaw rate of 0.5 and no roll, the goal moves 1 unit along the anchor's x axis.
    lateral = view->yawLateralOffset * spin.y - view->spinOffsetCoefficient * spin.z;
  }
  const engine::Vec3 goal = anchor.transformPoint({lateral, 0.0f, 0.0f});
  engine::SceneObject& rig = entity.object();
  const float follow = view->positionFollowStrength;
  rig.setPosition((1.0f - follow) * rig.position() + follow * goal);
  rig.setRotation(glm::slerp(object().rotation(), anchor.rotation(), view->rotationFollowStrength));
}

void SpaceFighterCameraController::CameraControllerUpdate() {
  zeltra::CameraEntity& entity = *cameraEntity;
  const Engines* shipEngines = vehicleEngines.get();
  engine::Camera* camera = entity.MainCamera();
  if (shipEngines != nullptr && shipEngines->enginesActivated && camera != nullptr) {
    const float boost = shipEngines->BoostInputs().z;
    // Half boost with a default of 60 aims at 0.5 * 75 + 0.5 * 60 = 67.5 degrees; from 60, a speed
    // of 0.1 reaches 60.75 in the first frame.
    const float goal = boost * boostFieldOfView + (1.0f - boost) * entity.DefaultFieldOfView();
    const float current = camera->fieldOfView;
    entity.SetFieldOfView(current + (goal - current) * std::clamp(boostFieldOfViewLerpSpeed, 0.0f, 1.0f));
  }
  if (const CameraViewTarget* view = entity.CurrentViewTarget()) applyLocks(entity.object(), *view, false);
}

}  // namespace game::zeltra
