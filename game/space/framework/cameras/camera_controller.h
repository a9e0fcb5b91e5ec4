#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/cameras/camera_view.h"

namespace game::zeltra {

class CameraEntity;
class CameraTarget;
class CameraViewTarget;
class VehicleCamera;
class VehicleClass;

// A component in a camera rig's hierarchy that takes the following over for the targets it accepts.
// While it is initialised for the rig's target, the rig's own following is off.
class CameraController : public engine::ComponentOf<CameraController> {
 public:
  engine::Handle<zeltra::CameraView> startingView;
  bool defaultToFirstAvailableView = true;

  bool ControllerEnabled() const { return controllerEnabled; }
  void ControllerEnabled(bool enabled) { controllerEnabled = enabled; }
  bool Initialized() const { return initialized; }
  zeltra::CameraEntity* CameraEntity() const;

  // Called by the rig at its creation step.
  virtual void SetCamera(zeltra::CameraEntity& entity);
  // Called for every target change, first with none, then with the new target; a controller that
  // accepts the target chooses the view.
  virtual void OnCameraTargetChanged(CameraTarget* target);
  // Whether this controller takes the target.
  virtual bool Initialize(CameraTarget& target);
  // Puts the rig on the newly selected view target at once.
  virtual void OnCameraViewTargetChanged(CameraViewTarget* viewTarget);
  void onPhysicsStep() override;
  // Follows a target with a rigid body.
  virtual void CameraControllerFixedUpdate();
  void onFrame() override;
  // Follows a target without a rigid body.
  virtual void CameraControllerUpdate();
  void onLateFrame() override;
  // The position, rotation and forward locks; never the upright one.
  virtual void CameraControllerLateUpdate();

 protected:
  // Initialised, enabled, and the rig has a target.
  bool inControl() const;

  engine::Handle<zeltra::CameraEntity> cameraEntity;
  bool controllerEnabled = false;
  bool initialized = false;
};

// A controller for vehicles only, of some classes when it lists them; it works on a vehicle camera.
class VehicleCameraController : public engine::ComponentOf<VehicleCameraController, CameraController> {
 public:
  static constexpr const char* kNotOnVehicleCameraError =
      "Cannot use a Vehicle Camera Controller with the Camera Entity component. Must be used with Vehicle "
      "Camera instead.";

  bool specifyCompatibleVehicleClasses = false;
  std::vector<engine::Handle<VehicleClass>> compatibleVehicleClasses;

  zeltra::VehicleCamera* VehicleCamera() const;

  void SetCamera(zeltra::CameraEntity& entity) override;
  bool Initialize(CameraTarget& target) override;

 protected:
  engine::Handle<zeltra::VehicleCamera> vehicleCamera;
};

// The on-foot pilot's camera controller.
class FirstPersonCharacterCameraController
    : public engine::ComponentOf<FirstPersonCharacterCameraController, VehicleCameraController> {};

}  // namespace game::zeltra
