/*
 * Fills the stat rows for a module's weapon and scales each bar against the best value among the
 * listed modules. OnModulesListUpdated gathers those best values, and ShowStats later divides by
 * them, so the list has to be processed first for the bars to mean anything. Subclasses choose
 * through weaponOf which weapons are handled, and through countsTowardsMaxima which ones set the
 * scale.
 */
#include "game/space/framework/weapons/weapon_stats_override_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/weapons/gun_weapon.h"

namespace game::zeltra {

namespace {

std::string upperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Cuts towards zero, so 249.9 reads 249. An infinite value has no integer form and must be caught
// before this call, as showRow does.
std::string truncated(float value) {
  return std::to_string(static_cast<long long>(value));
}

// A best value of 0 (nothing on offer yet) gives an empty bar rather than a division by zero.
float fraction(float value, float best) {
  return best > 0.0f ? value / best : 0.0f;
}

}  // namespace

void WeaponStatsOverrideController::onCreate() {
  maxDamageByHealthType.assign(damageStatsHealthTypes.size(), 0.0f);
}

void WeaponStatsOverrideController::OnModulesListUpdated(const std::vector<engine::Handle<Module>>& modules) {
  // Starting from zero keeps a module that has left the list from setting the scale. With ranges
  // 800 and 1000 the best is 1000, and the first bar reads 0.8.
  maxSpeed = 0.0f;
  maxRange = 0.0f;
  maxDamageByHealthType.assign(damageStatsHealthTypes.size(), 0.0f);
  for (const auto& m : modules) {
    const Module* module = m.get();
    const Weapon* weapon = module != nullptr ? weaponOf(*module) : nullptr;
    // A weapon that does not count is left out of the range and damage maxima too, not only the
    // speed.
    if (weapon == nullptr || !countsTowardsMaxima(*weapon)) continue;
    maxSpeed = std::max(maxSpeed, weapon->Speed());
    maxRange = std::max(maxRange, weapon->Range());
    for (std::size_t i = 0; i < damageStatsHealthTypes.size(); ++i) {
      maxDamageByHealthType[i] =
          std::max(maxDamageByHealthType[i], weapon->Damage(damageStatsHealthTypes[i]));
    }
  }
}

bool WeaponStatsOverrideController::ShowStats(Module& module) {
  const Weapon* weapon = weaponOf(module);
  // False leaves the panel untouched when the module has no weapon of this kind.
  if (weapon == nullptr) return false;
  if (ModuleStatsController* panel = statsController.get()) {
    if (TamrikText* text = panel->LabelText()) text->setText(module.Label());
    if (TamrikText* text = panel->DescriptionText()) text->setText(module.Description());
  }
  showRow(kSpeedLabel, weapon->Speed(), maxSpeed, kSpeedUnit);
  showRow(kRangeLabel, weapon->Range(), maxRange, kRangeUnit);
  // If the health type list has grown since the maxima were gathered, the new entries get 0 and an
  // empty bar instead of an index past the end.
  maxDamageByHealthType.resize(damageStatsHealthTypes.size(), 0.0f);
  for (std::size_t i = 0; i < damageStatsHealthTypes.size(); ++i) {
    const HealthType* type = damageStatsHealthTypes[i].get();
    const std::string label = upperCase(type != nullptr ? type->Name() : std::string()) + kDamageSuffix;
    showRow(label, weapon->Damage(damageStatsHealthTypes[i]), maxDamageByHealthType[i], kDamageUnit);
  }
  return true;
}

void WeaponStatsOverrideController::showRow(const std::string& label, float value, float best,
                                            const std::string& unit) {
  ModuleStatsController* panel = statsController.get();
  StatsInstance* row = panel != nullptr ? panel->GetStatsInstance() : nullptr;
  if (row == nullptr) return;
  if (std::isinf(value)) {
    row->Set(label, infiniteValueDisplay + unit, 1.0f);
  } else {
    row->Set(label, truncated(value) + unit, fraction(value, best));
  }
}

Weapon* GunWeaponStatsOverrideController::weaponOf(const Module& module) const {
  return module.object().getComponentInChildren<GunWeapon>();
}

bool GunWeaponStatsOverrideController::countsTowardsMaxima(const Weapon& weapon) const {
  // An infinite best speed would turn every finite gun's bar into value / infinity, which is 0.
  return !std::isinf(weapon.Speed());
}

Weapon* MissileWeaponStatsOverrideController::weaponOf(const Module& module) const {
  return module.object().getComponentInChildren<MissileWeapon>();
}

}  // namespace game::zeltra
