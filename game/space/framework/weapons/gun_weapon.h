#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/radar/target_locker.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/weapons/weapon.h"

namespace game::zeltra {

// A weapon whose shots fly straight: it can lead a moving target.
class GunWeapon : public engine::ComponentOf<GunWeapon, Weapon> {
 public:
  // The target itself when it is out of range or the shots are instant (infinite speed); otherwise the
  // point a shot from the gun meets it.
  virtual engine::Vec3 GetLeadTargetPosition(engine::Vec3 targetPosition, engine::Vec3 targetVelocity) const;
};

// A launcher of guided missiles, with the locker that holds its target.
class MissileWeapon : public engine::ComponentOf<MissileWeapon, Weapon> {
 public:
  engine::Handle<TargetLocker> targetLocker;
  float agility = 1.0f;  // how hard its missiles turn after their target

  void onCreate() override;
};

// The vehicle's gun and missile weapons, kept as their modules are mounted and unmounted. The missile
// launchers' lockers take the target its selector holds: a launcher mounted later takes it at once.
class Weapons : public engine::ComponentOf<Weapons, ModuleManager> {
 public:
  std::vector<engine::Handle<GunWeapon>> gunWeapons;
  std::vector<engine::Handle<MissileWeapon>> missileWeapons;
  engine::Handle<TargetSelector> weaponsTargetSelector;

  void onCreate() override;
  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;
  // The average of the gun weapons' lead points; the target itself without gun weapons.
  engine::Vec3 GetAverageLeadTargetPosition(engine::Vec3 targetPosition, engine::Vec3 targetVelocity) const;

 private:
  void aimLockers(Trackable* target) const;
};

}  // namespace game::zeltra
