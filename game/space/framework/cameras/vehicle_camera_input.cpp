/*
 * Turns key bindings into calls on the camera entity, its gimbal and the ship's engines.
 * Initialize finds the vehicle's camera target and engines and subscribes to the target, whose
 * notifications reach OnCameraFollowingVehicle and replace the entity and gimbal together.
 * InputUpdate then uses whichever of these exist: view keys need only the entity, while free look
 * needs the gimbal and treats the engines as optional.
 */
#include "game/space/framework/cameras/vehicle_camera_input.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

bool VehicleCameraInput::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  // Drops the subscription to the previous vehicle's target, which would otherwise keep changing
  // the camera if the new vehicle has no target.
  following_.detach();
  cameraTarget =
      engine::Handle<zeltra::CameraTarget>(vehicle.object().getComponentInChildren<zeltra::CameraTarget>());
  if (zeltra::CameraTarget* target = cameraTarget.get()) {
    // A camera may already be following before this input subscribes, and no notification would
    // come for it, so it is taken up directly.
    if (zeltra::CameraEntity* entity = target->CameraEntity()) OnCameraFollowingVehicle(entity);
    following_.attach(*this, target,
                      [this](zeltra::CameraEntity* entity) { OnCameraFollowingVehicle(entity); });
  }
  engines = engine::Handle<VehicleEngines3D>(vehicle.object().getComponentInChildren<VehicleEngines3D>());
  return true;
}

void VehicleCameraInput::OnCameraFollowingVehicle(zeltra::CameraEntity* entity) {
  cameraEntity = engine::Handle<zeltra::CameraEntity>(entity);
  cameraGimbalController = engine::Handle<GimbalController>(
      entity != nullptr ? entity->object().getComponent<GimbalController>() : nullptr);
}

void VehicleCameraInput::InputUpdate() {
  const engine::Input* in = input();
  if (zeltra::CameraEntity* entity = cameraEntity.get()) {
    // Forward wins when both keys go down in one frame. The direct keys below are tested
    // afterwards, so they act on top of a cycle.
    if (cycleViewForwardInput.Down(in)) {
      entity->CycleCameraView(true);
    } else if (cycleViewBackwardInput.Down(in)) {
      entity->CycleCameraView(false);
    }
    for (const CameraViewInput& key : cameraViewInputs) {
      if (key.input.Down(in)) entity->SetView(key.view.get());
    }
  }
  GimbalController* gimbal = cameraGimbalController.get();
  if (gimbal == nullptr) return;
  VehicleEngines3D* shipEngines = engines.get();
  if (freeLookModeInput.Pressed(in)) {
    gimbal->Rotate(lookHorizontalInput.FloatValue(in) * freeLookSpeed,
                   -lookVerticalInput.FloatValue(in) * freeLookSpeed);
    if (shipEngines != nullptr) {
      // Repeated on each frame the key is held, so steering set in between does not last.
      if (clearSteeringInputsInFreeLookMode) shipEngines->SetSteeringInputs(engine::Vec3(0.0f));
      if (disableEngineControlsInFreeLookMode) shipEngines->controlsDisabled = true;
    }
  } else if (freeLookModeInput.Up(in)) {
    // The frame of the release recentres the gimbal and gives the engine controls back, but only
    // if this setting is what took them away.
    gimbal->ResetGimbal(true);
    if (shipEngines != nullptr && disableEngineControlsInFreeLookMode) shipEngines->controlsDisabled = false;
  }
}

void VehicleCameraInput::ListBindings(std::vector<const CustomInput*>& bindings) const {
  bindings.push_back(&cycleViewForwardInput);
  bindings.push_back(&cycleViewBackwardInput);
  // The keys that pick a view directly are kept in a list, and the menu lists fields only.
  bindings.push_back(&freeLookModeInput);
  bindings.push_back(&lookHorizontalInput);
  bindings.push_back(&lookVerticalInput);
}

}  // namespace game::zeltra
