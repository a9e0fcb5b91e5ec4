/*
 * Moves a camera rig in place of the rig's own following, for targets that Initialize accepts.
 * SetCamera must come first, as it stores the rig and subscribes to its view changes; a target
 * change then sets the initialized flag and picks a view. From then on the engine's physics, frame
 * and late hooks pass through inControl to the matching update. The vehicle version narrows which
 * targets are accepted.
 */
#include "game/space/framework/cameras/camera_controller.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_follow.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

zeltra::CameraEntity* CameraController::CameraEntity() const {
  return cameraEntity.get();
}

void CameraController::SetCamera(zeltra::CameraEntity& entity) {
  cameraEntity = engine::Handle<zeltra::CameraEntity>(&entity);
  entity.onCameraViewTargetChanged.subscribe(*this,
                                             [this](CameraViewTarget* v) { OnCameraViewTargetChanged(v); });
}

void CameraController::OnCameraTargetChanged(CameraTarget* target) {
  // Cleared first, so that a null or refused target leaves the controller idle. The rig reads this
  // flag after the call to decide whether to follow by itself.
  initialized = false;
  if (target == nullptr || !Initialize(*target)) return;
  initialized = true;
  zeltra::CameraEntity* entity = cameraEntity.get();
  if (entity == nullptr) return;
  if (zeltra::CameraView* view = startingView.get()) {
    entity->SetView(view);
  } else if (defaultToFirstAvailableView && !target->CameraViewTargets().empty()) {
    entity->SetCameraViewTarget(target->CameraViewTargets().front().get());
  } else {
    // A null view selects nothing, so the rig keeps the view target it had.
    entity->SetView(nullptr);
  }
}

bool CameraController::Initialize(CameraTarget& /*target*/) {
  return true;
}

void CameraController::OnCameraViewTargetChanged(CameraViewTarget* viewTarget) {
  zeltra::CameraEntity* entity = cameraEntity.get();
  if (viewTarget == nullptr || entity == nullptr) return;
  entity->object().setPosition(viewTarget->object().position());
  entity->object().setRotation(viewTarget->object().rotation());
}

// The three updates dereference the rig, and the two following ones its target, without checks of
// their own, so this test has to pass before they are called.
bool CameraController::inControl() const {
  const zeltra::CameraEntity* entity = cameraEntity.get();
  return initialized && controllerEnabled && entity != nullptr && entity->CameraTarget() != nullptr;
}

void CameraController::onPhysicsStep() {
  if (inControl()) CameraControllerFixedUpdate();
}

void CameraController::CameraControllerFixedUpdate() {
  zeltra::CameraEntity& entity = *cameraEntity;
  CameraViewTarget* viewTarget = entity.CurrentViewTarget();
  // A target with a rigid body moves in physics steps, so it is followed there;
  // CameraControllerUpdate has the opposite test, so the two do not both move the rig for one
  // target.
  if (viewTarget != nullptr && entity.CameraTarget()->Rigidbody() != nullptr)
    followAnchor(entity.object(), *viewTarget);
}

void CameraController::onFrame() {
  if (inControl()) CameraControllerUpdate();
}

void CameraController::CameraControllerUpdate() {
  zeltra::CameraEntity& entity = *cameraEntity;
  CameraViewTarget* viewTarget = entity.CurrentViewTarget();
  if (viewTarget != nullptr && entity.CameraTarget()->Rigidbody() == nullptr)
    followAnchor(entity.object(), *viewTarget);
}

void CameraController::onLateFrame() {
  if (inControl()) CameraControllerLateUpdate();
}

void CameraController::CameraControllerLateUpdate() {
  zeltra::CameraEntity& entity = *cameraEntity;
  if (CameraViewTarget* viewTarget = entity.CurrentViewTarget())
    applyLocks(entity.object(), *viewTarget, false);
}

zeltra::VehicleCamera* VehicleCameraController::VehicleCamera() const {
  return vehicleCamera.get();
}

void VehicleCameraController::SetCamera(zeltra::CameraEntity& entity) {
  CameraController::SetCamera(entity);
  vehicleCamera =
      engine::Handle<zeltra::VehicleCamera>(entity.object().getComponent<zeltra::VehicleCamera>());
  // A rig without a vehicle camera is reported but stays attached: the base class has already
  // stored and subscribed to it.
  if (!vehicleCamera) log().error(kNotOnVehicleCameraError);
}

bool VehicleCameraController::Initialize(CameraTarget& target) {
  const Vehicle* vehicle = target.object().getComponent<Vehicle>();
  if (vehicle == nullptr) return false;
  // The class list counts only when the flag is set; with the flag off, a target with a vehicle on
  // its own object goes on to the base class, which accepts it.
  if (specifyCompatibleVehicleClasses &&
      !isCompatibleClass(compatibleVehicleClasses, vehicle->VehicleClass()))
    return false;
  return CameraController::Initialize(target);
}

}  // namespace game::zeltra
