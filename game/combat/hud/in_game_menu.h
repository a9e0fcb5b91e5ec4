#pragma once

#include "engine/scene/component.h"
#include "engine/ui/slider.h"

namespace game {

class FramerateCounter;
class Health;
class HudToggle;
class PlayerInputHandler;

enum class ShadowQuality { Disable, All };

// The pause menu: open, game time stands still, the pointer is free and the sound is lowered; it also
// edits the look sensitivity, shadows, invincibility and the frame counter.
class InGameMenuManager : public engine::ComponentOf<InGameMenuManager> {
 public:
  engine::Handle<engine::SceneObject> menuRoot;
  float volumeWhenMenuOpen = 0.5f;
  engine::Handle<engine::Slider> lookSensitivitySlider;
  engine::Handle<HudToggle> shadowsToggle;
  engine::Handle<HudToggle> invincibilityToggle;
  engine::Handle<HudToggle> framerateToggle;
  engine::Handle<engine::SceneObject> controlImage;

  // Our painter draws no shadows; the setting is kept for the program's whole run, as a platform
  // setting would be.
  static ShadowQuality shadowQuality;

  void onStart() override;
  void onFrame() override;
  void SetPauseMenuActivation(bool active);
  void ClosePauseMenu() { SetPauseMenuActivation(false); }
  void OnMouseSensitivityChanged(float newValue);
  void OnShadowsChanged(bool newValue);
  void OnInvincibilityChanged(bool newValue);
  void OnFramerateCounterChanged(bool newValue);
  void OnShowControlButtonClicked(bool show);

 private:
  engine::Handle<PlayerInputHandler> m_PlayerInputsHandler;
  engine::Handle<Health> m_PlayerHealth;
  engine::Handle<FramerateCounter> m_FramerateCounter;
};

}  // namespace game
