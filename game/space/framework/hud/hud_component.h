#pragma once

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game::zeltra {

// A part of the HUD that needs the camera the HUD is drawn for; the HUD manager hands it on.
class IHUDCameraUser {
 public:
  virtual ~IHUDCameraUser() = default;
  virtual void SetHUDCamera(engine::Handle<engine::Camera> camera) = 0;
};

// The base of a HUD element: it shows and hides its own object, can ride on the HUD camera, and is
// brought up to date by the HUD manager's late step while activated (and, when asked, by its own
// per-frame step as well, so then twice a frame).
class HUDComponent : public engine::ComponentOf<HUDComponent>, public IHUDCameraUser {
 public:
  engine::Handle<engine::Camera> hudCamera;
  bool activateOnAwake = false;
  bool updateIndividuallyEveryFrame = false;
  engine::Vec3 parentToCameraOffset{0.0f};
  bool activated = false;

  const engine::Handle<engine::Camera>& HUDCamera() const { return hudCamera; }
  void SetHUDCamera(engine::Handle<engine::Camera> camera) override { hudCamera = camera; }
  bool Activated() const { return activated; }

  void onCreate() override;
  virtual void Activate();
  virtual void Deactivate();
  // Rides on `parent` at its origin, turned as it is.
  virtual void ParentToTransform(engine::SceneObject& parent);
  // Rides on the HUD camera at parentToCameraOffset; nothing without a camera.
  virtual void ParentToCamera();
  virtual void ClearParent();
  virtual void OnUpdateHUD() {}
  void onFrame() override;
};

}  // namespace game::zeltra
