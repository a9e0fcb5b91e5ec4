#pragma once

#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shared/event.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/cameras/raycast_hit_comparer.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

class CameraController;
class SecondaryCamera;

using OnCameraTargetChangedEventHandler = Event<CameraTarget*>;
using OnCameraViewTargetChangedEventHandler = Event<CameraViewTarget*>;

// The camera rig: it follows one camera target through the view target selected on it, smoothly or
// locked, in the physics step when the target has a rigid body and in the per-frame step otherwise;
// after each physics step it pulls itself in front of anything solid between the target and itself.
// Camera controllers in its hierarchy may take the following over for the targets they accept.
class CameraEntity : public engine::ComponentOf<CameraEntity> {
 public:
  static constexpr float kCollisionRadius = 0.1f;
  static constexpr const char* kNoViewTargetsWarning =
      "No Camera View Target components found in camera target object's hierarchy, please add one or more.";
  static constexpr const char* kNoViewTargetToSelectWarning =
      "No Camera View Target found on the camera target object, camera will not work. Please add one or more "
      "CameraViewTarget components to the camera target object's hierarchy.";

  engine::Handle<zeltra::CameraTarget> startingCameraTarget;
  // The first camera of the rig's hierarchy, else the scene's main camera, unless set.
  engine::Handle<engine::Camera> mainCamera;
  bool cameraControlEnabled = true;
  bool cameraCollisionEnabled = true;
  std::optional<float> defaultFieldOfView;  // the main camera's at creation unless set
  std::vector<engine::Handle<SecondaryCamera>> secondaryCameras;
  engine::Handle<zeltra::CameraView> startingView;
  OnCameraTargetChangedEventHandler onCameraTargetChanged;
  OnCameraViewTargetChangedEventHandler onCameraViewTargetChanged;

  zeltra::CameraTarget* CameraTarget() const { return cameraTarget.get(); }
  engine::Camera* MainCamera() const { return mainCamera.get(); }
  virtual bool CameraControlEnabled() const { return cameraControlEnabled; }
  // Also switches every controller of the rig.
  virtual void CameraControlEnabled(bool enabled);
  bool CameraCollisionEnabled() const { return cameraCollisionEnabled; }
  void CameraCollisionEnabled(bool enabled) { cameraCollisionEnabled = enabled; }
  float DefaultFieldOfView() const;
  const std::vector<engine::Handle<SecondaryCamera>>& SecondaryCameras() const { return secondaryCameras; }
  CameraViewTarget* CurrentViewTarget() const { return currentViewTarget.get(); }
  bool HasCameraViewTarget() const { return hasCameraViewTarget; }
  // The current view target's view; none without one.
  zeltra::CameraView* CurrentView() const;
  bool ControllerOverriding() const { return controllerOverriding; }
  const std::vector<engine::Handle<CameraController>>& CameraControllers() const {
    return *cameraControllers;
  }

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  // Follows `target` (none: nothing). Controllers that accept it choose the view; otherwise the rig does.
  virtual void SetCameraTarget(zeltra::CameraTarget* target);
  // The next or previous view target of the current target, wrapping round.
  virtual void CycleCameraView(bool forward);
  virtual void SetCameraViewTarget(CameraViewTarget* viewTarget);
  // The current target's first view target of that kind; its first one, with a warning, when none is.
  virtual void SetView(zeltra::CameraView* view);
  virtual void SetFieldOfView(float fieldOfView);
  void onFrame() override;
  virtual void CameraControlUpdate();
  void onPhysicsStep() override;
  virtual void CameraControlFixedUpdate();
  void onLateFrame() override;
  virtual void CameraControlLateUpdate();

 protected:
  engine::Handle<zeltra::CameraTarget> cameraTarget;
  bool controllerOverriding = false;
  RaycastHitComparer raycastHitComparer;
  Fresh<engine::RoutineId> collisionRoutine;
  Fresh<std::vector<engine::Handle<CameraController>>> cameraControllers;
  engine::Handle<CameraViewTarget> currentViewTarget;
  bool hasCameraViewTarget = false;

 private:
  // The rig's own following runs only while no controller overrides it and control is on.
  CameraViewTarget* followedViewTarget() const;
  engine::Routine keepOutOfWalls();
  void pullInFrontOfWalls();
};

}  // namespace game::zeltra
