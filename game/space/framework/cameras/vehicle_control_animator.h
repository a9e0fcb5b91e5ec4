#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/world/held_subscription.h"

namespace game::zeltra {

// Tilts a visual part of a ship (its cockpit, its model) with the ship's turning and sideways motion,
// only while one of its camera views is in use when it names any. Angles in degrees per unit of rate.
class VehicleControlAnimator : public engine::ComponentOf<VehicleControlAnimator>, public ICameraEntityUser {
 public:
  bool specifyCameraViews = false;
  std::vector<engine::Handle<CameraView>> cameraViews;
  engine::Handle<engine::Rigidbody> m_Body;
  float animationLerpSpeed = 0.5f;  // of the way to the target tilt per physics step
  bool activated = true;
  float sideRotationToRoll = 20.0f;
  float sideMovementToRoll = -0.15f;
  float verticalTurnFollowing = 8.0f;
  float sideTurnFollowing = 5.0f;
  engine::Handle<CameraEntity> cameraEntity;

  void SetCameraEntity(CameraEntity* entity) override;
  void OnCameraViewChanged(CameraViewTarget* newCameraViewTarget);
  void onPhysicsStep() override;

 private:
  HeldSubscription<CameraEntity, CameraViewTarget*> viewTargetChanged_{
      &CameraEntity::onCameraViewTargetChanged};
};

}  // namespace game::zeltra
