#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/hud/hud_component.h"

namespace game::zeltra {

// Runs a vehicle's HUD: switches its elements on and off together, hands them the HUD camera, and brings
// the switched-on ones up to date after the frame's other steps, once the ship and camera have moved.
// A HUD on a vehicle goes dark when the vehicle is destroyed.
class HUDManager : public engine::ComponentOf<HUDManager> {
 public:
  bool activateOnStart = true;
  bool activated = false;

  bool Activated() const { return activated; }
  const std::vector<engine::Handle<HUDComponent>>& HUDComponents() const { return hudComponents; }

  // Collects the elements below, switched off ones too: they are the ones it switches on.
  void onCreate() override;
  void onStart() override;
  virtual void ActivateHUD();
  virtual void DeactivateHUD();
  virtual void SetHUDCamera(engine::Handle<engine::Camera> camera);
  void onLateFrame() override;

 private:
  std::vector<engine::Handle<HUDComponent>> hudComponents;
  std::vector<engine::Handle<engine::Component>> hudCameraUsers;
};

}  // namespace game::zeltra
