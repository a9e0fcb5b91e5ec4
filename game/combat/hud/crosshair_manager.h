#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game {

class PlayerWeaponsManager;

// The active weapon's crosshair: its sprite and size switch at once when an enemy comes into or leaves
// the sights, while colour and size ease toward the look.
class CrosshairManager : public engine::ComponentOf<CrosshairManager> {
 public:
  engine::Handle<engine::Image> crosshairImage;
  engine::Handle<engine::Sprite> nullCrosshairSprite;
  float crosshairUpdateshrpness = 5.0f;

  void onStart() override;
  void onFrame() override;
  void OnWeaponChanged(WeaponController* newWeapon);
  void UpdateCrosshairPointingAtEnemy(bool force);

 private:
  engine::Handle<PlayerWeaponsManager> m_WeaponsManager;
  bool m_WasPointingAtEnemy = false;
  engine::Handle<engine::UiRect> m_CrosshairRectTransform;
  CrosshairData m_CrosshairDataDefault;
  CrosshairData m_CrosshairDataTarget;
  CrosshairData m_CurrentCrosshair;
};

}  // namespace game
