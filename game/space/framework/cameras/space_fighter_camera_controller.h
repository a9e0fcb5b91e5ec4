#pragma once

#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/cameras/camera_controller.h"

namespace game::zeltra {

class Engines;

// The fighter's chase camera: it lags behind its view target, swings out sideways as the ship yaws and
// rolls, and widens its field of view while the ship boosts. The follow runs in the physics step, with
// the ship; the field of view and the locks in the frame step.
class SpaceFighterCameraController
    : public engine::ComponentOf<SpaceFighterCameraController, VehicleCameraController> {
 public:
  float boostFieldOfView = 75.0f;          // degrees at full forward boost
  float boostFieldOfViewLerpSpeed = 0.1f;  // share of the gap closed per frame
  engine::Handle<engine::Rigidbody> vehicleBody;
  engine::Handle<Engines> vehicleEngines;

  bool Initialize(CameraTarget& target) override;
  void CameraControllerFixedUpdate() override;
  void CameraControllerUpdate() override;
};

}  // namespace game::zeltra
