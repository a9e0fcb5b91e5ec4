#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The player's hit points against the story soldiers' bullets, shown only by two screen vignettes that
// darken as the points go. Class-wide: it lives as long as the program, and the start step sets most of
// it again at every load (the flash and recovery timers keep what they had).
struct PlayerHitPoints {
  int vie = 100;
  ObjectRef FlashImage, VignetteNoireA, VignetteNoireB;
  engine::Handle<engine::Image> Vignette1, Vignette2;
  engine::Color VignetteC1, VignetteC2;  // the scene's colours; their alpha is the damage shown
  bool IsInvincible = false;
  bool StartTimer = false;
  float TimerInvincible = 0.0f;
  bool StartTimerDamage = false;
  float TimerFlash = 0.0f;
  float TimerRecup = 0.0f;
  bool EndOfLife = false;
};

// On the player: each "KorvashBullet" that strikes takes 10 of the 100 points, flashes the screen for
// 0.5 s, darkens both vignettes by a step and leaves the player untouchable for 1 s. After 2 s without a
// hit the points come back one a frame while the vignettes clear; with none left the vignettes close
// in and the scene starts again from its load.
class TakeDamage : public engine::ComponentOf<TakeDamage> {
 public:
  static PlayerHitPoints& state();

  void onStart() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;

 private:
  void darken(float step);
  void showFlash(bool shown);
};

}  // namespace game
