#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/hud/stats_controller.h"

namespace game::zeltra {

class HealthType;
class Weapon;

// The rows of a weapon module: "SPEED" in M/S, "RANGE" in M and one "<HEALTH TYPE> DMG" row per listed
// health type in DPS, each bar relative to the best module on offer. An infinite speed or range reads
// infiniteValueDisplay with a full bar (a damage too, rather than a number it cannot be); while the best
// value is still 0 the bar reads 0.
class WeaponStatsOverrideController
    : public engine::ComponentOf<WeaponStatsOverrideController, ModuleStatsOverrideController> {
 public:
  static constexpr const char* kSpeedLabel = "SPEED";
  static constexpr const char* kRangeLabel = "RANGE";
  static constexpr const char* kSpeedUnit = " M/S";
  static constexpr const char* kRangeUnit = " M";
  static constexpr const char* kDamageSuffix = " DMG";
  static constexpr const char* kDamageUnit = " DPS";

  std::string infiniteValueDisplay = "-";
  std::vector<engine::Handle<HealthType>> damageStatsHealthTypes;
  float maxSpeed = 0.0f;
  float maxRange = 0.0f;
  std::vector<float> maxDamageByHealthType;  // one entry per listed health type

  void onCreate() override;
  void OnModulesListUpdated(const std::vector<engine::Handle<Module>>& modules) override;
  bool ShowStats(Module& module) override;

 protected:
  // The module's weapon of this override's kind, or none.
  virtual Weapon* weaponOf(const Module& /*module*/) const { return nullptr; }
  // Whether the weapon's values count towards the best on offer.
  virtual bool countsTowardsMaxima(const Weapon& /*weapon*/) const { return true; }

 private:
  void showRow(const std::string& label, float value, float best, const std::string& unit);
};

// Guns; an instant (infinite-speed) gun does not set the best values.
class GunWeaponStatsOverrideController
    : public engine::ComponentOf<GunWeaponStatsOverrideController, WeaponStatsOverrideController> {
 protected:
  Weapon* weaponOf(const Module& module) const override;
  bool countsTowardsMaxima(const Weapon& weapon) const override;
};

// Missile launchers; every one counts.
class MissileWeaponStatsOverrideController
    : public engine::ComponentOf<MissileWeaponStatsOverrideController, WeaponStatsOverrideController> {
 protected:
  Weapon* weaponOf(const Module& module) const override;
};

}  // namespace game::zeltra
