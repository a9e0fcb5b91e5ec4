/*
 * Draws the crosshair of the active weapon and swaps to its in-sight look while the player points
 * at an enemy. A weapon switch copies both looks from the new weapon and forces a redraw, while
 * each frame compares the pointing state with the one of the frame before. Both paths end in
 * UpdateCrosshairPointingAtEnemy, which needs the weapons handle that onStart stores first.
 */
#include "game/combat/hud/crosshair_manager.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/hud/hud_weapons.h"
#include "game/combat/weapons/player_weapons_manager.h"

namespace game {

void CrosshairManager::onStart() {
  auto* weapons = scene().findComponent<PlayerWeaponsManager>();
  DebugUtility::HandleErrorIfNullFindObject(weapons, *this);
  m_WeaponsManager = engine::Handle<PlayerWeaponsManager>(weapons);
  if (weapons == nullptr) return;
  // The subscription below only reports later switches, so the weapon already in hand is shown
  // here.
  OnWeaponChanged(weapons->GetActiveWeapon());
  weapons->onSwitchedToWeapon.subscribe(*this, [this](WeaponController* w) { OnWeaponChanged(w); });
}

void CrosshairManager::onFrame() {
  const PlayerWeaponsManager* weapons = m_WeaponsManager.get();
  if (weapons == nullptr) return;
  UpdateCrosshairPointingAtEnemy(false);
  // Stored after the update, which needs the previous frame's value to notice a change.
  m_WasPointingAtEnemy = weapons->isPointingAtEnemy;
}

void CrosshairManager::OnWeaponChanged(WeaponController* newWeapon) {
  engine::Image* image = crosshairImage.get();
  if (newWeapon != nullptr) {
    if (image != nullptr) {
      image->setEnabled(true);
      m_CrosshairRectTransform =
          engine::Handle<engine::UiRect>(image->object().getComponent<engine::UiRect>());
    }
    m_CrosshairDataDefault = newWeapon->crosshairDataDefault;
    m_CrosshairDataTarget = newWeapon->crosshairDataTargetInSight;
  } else if (image != nullptr) {
    if (nullCrosshairSprite) {
      image->sprite = nullCrosshairSprite;
    } else {
      image->setEnabled(false);
    }
  }
  UpdateCrosshairPointingAtEnemy(true);
}

void CrosshairManager::UpdateCrosshairPointingAtEnemy(bool force) {
  if (!m_CrosshairDataDefault.crosshairSprite) return;
  const PlayerWeaponsManager* weapons = m_WeaponsManager.get();
  engine::Image* image = crosshairImage.get();
  engine::UiRect* rect = m_CrosshairRectTransform.get();
  if (weapons == nullptr || image == nullptr) return;
  const bool pointing = weapons->isPointingAtEnemy;
  const bool toTarget = (force || !m_WasPointingAtEnemy) && pointing;
  // A forced call makes exactly one of the two flags true, so a new weapon's look is applied even
  // when the pointing state has not changed.
  const bool toDefault = (force || m_WasPointingAtEnemy) && !pointing;
  if (toTarget || toDefault) {
    m_CurrentCrosshair = toTarget ? m_CrosshairDataTarget : m_CrosshairDataDefault;
    image->sprite = m_CurrentCrosshair.crosshairSprite;
    if (rect != nullptr) rect->size = engine::Vec2(static_cast<float>(m_CurrentCrosshair.crosshairSize));
  }
  // With a sharpness of 5 and a frame of 0.02 s, t is 0.1, so the colour covers a tenth of what is
  // left each frame.
  const float t = approachFactor(time().deltaTime, crosshairUpdateshrpness);
  image->color = lerpColor(image->color, m_CurrentCrosshair.crosshairColor, t);
  if (rect != nullptr) {
    const float side =
        rect->size.x + (static_cast<float>(m_CurrentCrosshair.crosshairSize) - rect->size.x) * t;
    rect->size = engine::Vec2(side);
  }
}

}  // namespace game
