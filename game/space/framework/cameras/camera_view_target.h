#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/cameras/camera_view.h"

namespace game::zeltra {

// An anchor the camera can sit on (a cockpit seat, a chase point behind a ship), with the kind of view it
// gives and how the camera follows it. Strengths are shares closed per follow step.
class CameraViewTarget : public engine::ComponentOf<CameraViewTarget> {
 public:
  static constexpr const char* kNoViewWarning =
      "Camera View Target component should have a Camera View assigned, please assign one in the inspector.";

  int sortingIndex = 0;  // order among its target's view targets
  engine::Handle<zeltra::CameraView> cameraView;
  bool parentCameraOnSelected = false;  // the camera rides as a child of the anchor
  bool lockPosition = false;
  float positionFollowStrength = 0.4f;
  float spinOffsetCoefficient = 1.0f;  // the fighter chase camera's swings
  float yawLateralOffset = 1.0f;
  bool lockCameraForwardVector = true;
  bool lockRotation = false;
  float rotationFollowStrength = 0.08f;
  bool lockCameraUpright = false;
  Event<> onSelected;

  int SortingIndex() const { return sortingIndex; }
  zeltra::CameraView* CameraView() const { return cameraView.get(); }
  bool ParentCameraOnSelected() const { return parentCameraOnSelected; }
  bool LockPosition() const { return lockPosition; }
  float PositionFollowStrength() const { return positionFollowStrength; }
  float SpinOffsetCoefficient() const { return spinOffsetCoefficient; }
  float YawLateralOffset() const { return yawLateralOffset; }
  bool LockCameraForwardVector() const { return lockCameraForwardVector; }
  bool LockRotation() const { return lockRotation; }
  float RotationFollowStrength() const { return rotationFollowStrength; }
  bool LockCameraUpright() const { return lockCameraUpright; }

  void onCreate() override;
  void OnSelected() { onSelected.raise(); }
};

}  // namespace game::zeltra
