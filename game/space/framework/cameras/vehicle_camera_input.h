#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"
#include "game/space/framework/world/held_subscription.h"

namespace game::zeltra {

class CameraEntity;
class GimbalController;
class VehicleEngines3D;

// A key that selects one camera view directly.
struct CameraViewInput {
  engine::Handle<CameraView> view;
  CustomInput input;
};

// The player's camera keys for the vehicle it flies: cycle or pick the view, and hold free look to turn
// the camera's gimbal with the mouse while the ship holds its course. The camera is whichever camera
// entity starts following the vehicle's camera target.
class VehicleCameraInput : public engine::ComponentOf<VehicleCameraInput, VehicleInput>,
                           public BindingSource {
 public:
  static constexpr const char* kCameraControlsGroup = "Camera Controls";

  engine::Handle<zeltra::CameraEntity> cameraEntity;
  engine::Handle<zeltra::CameraTarget> cameraTarget;
  engine::Handle<GimbalController> cameraGimbalController;
  engine::Handle<VehicleEngines3D> engines;
  CustomInput cycleViewForwardInput{kCameraControlsGroup, "Cycle camera view forward.",
                                    engine::Key::RightBracket};
  CustomInput cycleViewBackwardInput{kCameraControlsGroup, "Cycle camera view backward.",
                                     engine::Key::LeftBracket};
  std::vector<CameraViewInput> cameraViewInputs;
  float freeLookSpeed = 1.0f;
  bool disableEngineControlsInFreeLookMode = true;
  bool clearSteeringInputsInFreeLookMode = true;
  CustomInput freeLookModeInput{kCameraControlsGroup, "Free look mode.", engine::Key::LeftShift};
  CustomInput lookHorizontalInput{kCameraControlsGroup, "Free look horizontal.", std::string("Mouse X")};
  CustomInput lookVerticalInput{kCameraControlsGroup, "Free look vertical.", std::string("Mouse Y")};

  using VehicleInput::Initialize;
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;
  // The entity now following the vehicle, and the gimbal on it (none allowed).
  void OnCameraFollowingVehicle(zeltra::CameraEntity* entity);

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  HeldSubscription<zeltra::CameraTarget, zeltra::CameraEntity*> following_{
      &zeltra::CameraTarget::onCameraEntityTargeting};
};

}  // namespace game::zeltra
