#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace game {

class FadeGroup;
class Jetpack;
class PlayerWeaponsManager;
class WeaponController;

// The colours of a gauge: one flash of the foreground when it becomes full, an alarm background while it
// sits below the empty mark, easing back to the defaults otherwise.
class FillBarColorChange : public engine::ComponentOf<FillBarColorChange> {
 public:
  engine::Handle<engine::Image> foregroundImage;
  engine::Color defaultForegroundColor = engine::kWhite;
  engine::Color flashForegroundColorFull = engine::kWhite;
  engine::Handle<engine::Image> backgroundImage;
  engine::Color defaultBackgroundColor = engine::kWhite;
  engine::Color flashBackgroundColorEmpty = engine::kWhite;
  float fullValue = 1.0f;
  float emptyValue = 0.0f;
  float colorChangeSharpness = 5.0f;

  void Initialize(float fullValueRatio, float emptyValueRatio);
  void UpdateVisual(float currentRatio);

 private:
  float m_PreviousValue = 0.0f;
};

// One weapon slot on the HUD: its icon, its key number and its ammunition bar; the active slot stands out.
class AmmoCounter : public engine::ComponentOf<AmmoCounter> {
 public:
  engine::Handle<FadeGroup> canvasGroup;
  engine::Handle<engine::Image> weaponImage;
  engine::Handle<engine::Image> ammoFillImage;
  engine::Handle<engine::TextLabel> weaponIndexText;
  float unselectedOpacity = 0.5f;
  engine::Vec3 unselectedScale{0.8f};
  engine::Handle<engine::SceneObject> controlKeysRoot;
  engine::Handle<game::FillBarColorChange> FillBarColorChange;
  float ammoFillMovementSharpness = 20.0f;
  int weaponCounterIndex = 0;

  void Initialize(WeaponController& weapon, int weaponIndex);
  void onFrame() override;

 private:
  engine::Handle<PlayerWeaponsManager> m_PlayerWeaponsManager;
  engine::Handle<WeaponController> m_Weapon;
};

// One ammunition counter per filled weapon slot, following the slots' events.
class WeaponHUDManager : public engine::ComponentOf<WeaponHUDManager> {
 public:
  engine::Handle<engine::SceneObject> ammosPanel;
  engine::Handle<engine::SceneObject> ammoCounterPrefab;  // a template carrying an AmmoCounter

  void onStart() override;
  void AddWeapon(WeaponController* newWeapon, int weaponIndex);
  void RemoveWeapon(WeaponController* newWeapon, int weaponIndex);
  void ChangeWeapon(WeaponController* weapon);
  std::size_t counterCount() const { return m_AmmoCounters.size(); }

 private:
  engine::Handle<PlayerWeaponsManager> m_PlayerWeaponsManager;
  std::vector<engine::Handle<AmmoCounter>> m_AmmoCounters;
};

// The jetpack's fuel, shown once the jetpack is unlocked.
class JetpackCounter : public engine::ComponentOf<JetpackCounter> {
 public:
  engine::Handle<engine::Image> jetpackFillImage;
  engine::Handle<FadeGroup> mainCanvasGroup;
  engine::Handle<FillBarColorChange> fillBarColorChange;

  void onCreate() override;
  void onFrame() override;

 private:
  engine::Handle<Jetpack> m_Jetpack;
};

// Moves `from` toward `to` by the fraction `t`, channel by channel.
engine::Color lerpColor(engine::Color from, engine::Color to, float t);
// A frame's share of an exponential approach: frame time x sharpness, at most 1.
float approachFactor(float frameTime, float sharpness);

}  // namespace game
