#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "game/player/controls/parkour_movement.h"
#include "game/player/weapons/projectile_gun.h"

namespace game {

inline constexpr float kGunSettingsSwitchDelay = 0.1f;

// The gun settings screen on its canvas, opened and closed with Tab. While it shows, the pointer is
// free, the runner's look is frozen and the projectile gun is mute. `active` follows the screen 0.1 s
// late, so a second Tab inside that time repeats the same step.
class GunSettings : public engine::ComponentOf<GunSettings> {
 public:
  engine::Handle<playerMovement> fpsMovement;
  engine::Handle<ProjectileGun> gun;
  engine::Handle<engine::Canvas> canvas;
  bool active = false;

  void onStart() override;
  void onFrame() override;

  void Switch() { active = !active; }
};

}  // namespace game
