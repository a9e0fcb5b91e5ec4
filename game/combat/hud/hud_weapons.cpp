/*
 * Shows an ammo counter for each weapon the player carries, and the jetpack's fuel.
 * WeaponHUDManager follows the weapons manager's events to create and remove counters, and each
 * counter then polls its own weapon every frame. Ammo and fuel bars share FillBarColorChange,
 * which must be initialized with its thresholds before it is updated. The easing helpers at the
 * top serve the crosshair as well.
 */
#include "game/combat/hud/hud_weapons.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/hud/hud_layout.h"
#include "game/combat/player/jetpack.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game {
namespace {

// The counters' opacity and scale ease at this rate, per second.
constexpr float kCounterSelectionSharpness = 10.0f;

}  // namespace

// Blends alpha along with the colour. It does not limit t, so callers pass a factor from
// approachFactor.
engine::Color lerpColor(engine::Color from, engine::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// The share of the remaining distance to cover this frame: 0.016 s at a sharpness of 10 gives
// 0.16. The clamp keeps a long frame from overshooting, as 0.2 s would otherwise give 2.
float approachFactor(float frameTime, float sharpness) {
  return std::clamp(frameTime * sharpness, 0.0f, 1.0f);
}

void FillBarColorChange::Initialize(float fullValueRatio, float emptyValueRatio) {
  fullValue = fullValueRatio;
  emptyValue = emptyValueRatio;
  // Starts as if already full, so a bar that is full from the beginning does not flash.
  m_PreviousValue = fullValueRatio;
}

void FillBarColorChange::UpdateVisual(float currentRatio) {
  engine::Image* foreground = foregroundImage.get();
  engine::Image* background = backgroundImage.get();
  // True only in the frame where the bar becomes full: 0.98 followed by 1 flashes, and the next 1
  // falls through to the easing below, which fades the flash out.
  if (currentRatio == fullValue && currentRatio != m_PreviousValue) {
    if (foreground != nullptr) foreground->color = flashForegroundColorFull;
  } else if (currentRatio < emptyValue) {
    if (background != nullptr) background->color = flashBackgroundColorEmpty;
  } else {
    const float t = approachFactor(time().deltaTime, colorChangeSharpness);
    if (foreground != nullptr) foreground->color = lerpColor(foreground->color, defaultForegroundColor, t);
    if (background != nullptr) background->color = lerpColor(background->color, defaultBackgroundColor, t);
  }
  // Must come last, since the test for becoming full compares against the previous call.
  m_PreviousValue = currentRatio;
}

void AmmoCounter::Initialize(WeaponController& weapon, int weaponIndex) {
  const engine::SceneObject& self = object();
  canvasGroup = ownComponent(canvasGroup, self);
  weaponImage = ownComponent(weaponImage, self);
  ammoFillImage = ownComponent(ammoFillImage, self);
  weaponIndexText = ownComponent(weaponIndexText, self);
  controlKeysRoot = ownObject(controlKeysRoot, self);
  FillBarColorChange = ownComponent(FillBarColorChange, self);
  // The bar component has image handles of its own, which need resolving against this copy too.
  if (auto* bar = FillBarColorChange.get()) {
    bar->foregroundImage = ownComponent(bar->foregroundImage, self);
    bar->backgroundImage = ownComponent(bar->backgroundImage, self);
  }

  m_Weapon = engine::Handle<WeaponController>(&weapon);
  weaponCounterIndex = weaponIndex;
  if (engine::Image* image = weaponImage.get()) image->sprite = weapon.weaponIcon;
  auto* weapons = scene().findComponent<PlayerWeaponsManager>();
  DebugUtility::HandleErrorIfNullFindObject(weapons, *this);
  m_PlayerWeaponsManager = engine::Handle<PlayerWeaponsManager>(weapons);
  // Slots count from 0 but are shown from 1, so slot 0 reads "1".
  if (engine::TextLabel* label = weaponIndexText.get())
    label->setText(std::to_string(weaponCounterIndex + 1));
  // The bar counts as empty below the ratio needed for a shot, not only at zero.
  if (auto* bar = FillBarColorChange.get()) bar->Initialize(1.0f, weapon.ammoNeededToShootRatio());
}

void AmmoCounter::onFrame() {
  const WeaponController* weapon = m_Weapon.get();
  if (weapon == nullptr) return;
  const float dt = time().deltaTime;
  const float ratio = weapon->currentAmmoRatio;
  if (engine::Image* fill = ammoFillImage.get()) {
    // The bar glides to the real ratio: from 0.5 towards 1 with a factor of 0.2 it moves to 0.6.
    fill->setFillAmount(fill->fillAmount() +
                        (ratio - fill->fillAmount()) * approachFactor(dt, ammoFillMovementSharpness));
  }
  const PlayerWeaponsManager* weapons = m_PlayerWeaponsManager.get();
  // Checked each frame, so a weapon switch needs no call into the counters.
  const bool isActiveWeapon = weapons != nullptr && weapons->GetActiveWeapon() == weapon;
  const float t = approachFactor(dt, kCounterSelectionSharpness);
  if (FadeGroup* group = canvasGroup.get()) {
    const float target = isActiveWeapon ? 1.0f : unselectedOpacity;
    group->alpha += (target - group->alpha) * t;
  }
  const engine::Vec3 targetScale = isActiveWeapon ? engine::Vec3(1.0f) : unselectedScale;
  object().setLocalScale(object().localScale() + (targetScale - object().localScale()) * t);
  // The key hint shows only on weapons that are not in hand.
  if (engine::SceneObject* keys = controlKeysRoot.get()) keys->setActive(!isActiveWeapon);
  // Gets the real ratio rather than the eased fill, so the colours react without waiting for the
  // bar to catch up.
  if (auto* bar = FillBarColorChange.get()) bar->UpdateVisual(ratio);
}

void WeaponHUDManager::onStart() {
  auto* weapons = scene().findComponent<PlayerWeaponsManager>();
  DebugUtility::HandleErrorIfNullFindObject(weapons, *this);
  m_PlayerWeaponsManager = engine::Handle<PlayerWeaponsManager>(weapons);
  if (weapons == nullptr) return;
  // A weapon that is already active gets its counter here, because the events below only cover
  // what happens later.
  if (WeaponController* active = weapons->GetActiveWeapon()) {
    AddWeapon(active, weapons->activeWeaponIndex);
    ChangeWeapon(active);
  }
  weapons->onAddedWeapon.subscribe(*this, [this](WeaponController* w, int i) { AddWeapon(w, i); });
  weapons->onRemovedWeapon.subscribe(*this, [this](WeaponController* w, int i) { RemoveWeapon(w, i); });
  weapons->onSwitchedToWeapon.subscribe(*this, [this](WeaponController* w) { ChangeWeapon(w); });
}

void WeaponHUDManager::AddWeapon(WeaponController* newWeapon, int weaponIndex) {
  const engine::SceneObject* prefab = ammoCounterPrefab.get();
  engine::SceneObject* panel = ammosPanel.get();
  if (newWeapon == nullptr || prefab == nullptr) return;
  engine::SceneObject& made = scene().instantiate(*prefab, panel);
  // The template has to carry an AmmoCounter on its root object.
  auto& counter = engine::Handle<AmmoCounter>(made.getComponent<AmmoCounter>()).require();
  counter.Initialize(*newWeapon, weaponIndex);
  m_AmmoCounters.emplace_back(&counter);
}

// Finds the counter by slot index and ignores the weapon pointer. A slot without a counter changes
// nothing.
void WeaponHUDManager::RemoveWeapon(WeaponController* /*newWeapon*/, int weaponIndex) {
  int foundCounterIndex = -1;
  for (std::size_t i = 0; i < m_AmmoCounters.size(); ++i) {
    AmmoCounter* counter = m_AmmoCounters[i].get();
    if (counter != nullptr && counter->weaponCounterIndex == weaponIndex) {
      foundCounterIndex = static_cast<int>(i);
      scene().destroy(counter->object());
    }
  }
  // Erased after the loop, so the indexes stay valid while it runs.
  if (foundCounterIndex >= 0) m_AmmoCounters.erase(m_AmmoCounters.begin() + foundCounterIndex);
}

void WeaponHUDManager::ChangeWeapon(WeaponController* /*weapon*/) {
  // Only the placement is renewed here; each counter works out its own highlight in onFrame.
  rebuildLayout(ammosPanel.get());
}

void JetpackCounter::onCreate() {
  auto* jetpack = scene().findComponent<Jetpack>();
  DebugUtility::HandleErrorIfNullFindObject(jetpack, *this);
  m_Jetpack = engine::Handle<Jetpack>(jetpack);
  // The empty test is a strict less-than, so with a threshold of 0 a drained jetpack at exactly 0
  // does not get the empty colour.
  if (auto* bar = fillBarColorChange.get()) bar->Initialize(1.0f, 0.0f);
}

void JetpackCounter::onFrame() {
  const Jetpack* jetpack = m_Jetpack.get();
  if (jetpack == nullptr) return;
  if (FadeGroup* group = mainCanvasGroup.get()) group->object().setActive(jetpack->isJetpackUnlocked);
  // While the jetpack is locked the bar is not updated, so its colours and last ratio stay as they
  // were until it is unlocked.
  if (!jetpack->isJetpackUnlocked) return;
  if (engine::Image* fill = jetpackFillImage.get()) fill->setFillAmount(jetpack->currentFillRatio);
  if (auto* bar = fillBarColorChange.get()) bar->UpdateVisual(jetpack->currentFillRatio);
}

}  // namespace game
