#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/weapons/weapon.h"

namespace game::zeltra {

// A weapon whose shots fly straight: it can lead a moving target.
class GunWeapon : public engine::ComponentOf<GunWeapon, Weapon> {
 public:
  // The target itself when it is out of range or the shots are instant (infinite speed); otherwise the
  // point a shot from the gun meets it.
  virtual engine::Vec3 GetLeadTargetPosition(engine::Vec3 targetPosition, engine::Vec3 targetVelocity) const;
};

// A launcher of guided missiles. Its target locker comes with the radar.
class MissileWeapon : public engine::ComponentOf<MissileWeapon, Weapon> {
 public:
  float agility = 1.0f;  // how hard its missiles turn after their target
};

// The vehicle's gun and missile weapons, kept as their modules are mounted and unmounted.
class Weapons : public engine::ComponentOf<Weapons, ModuleManager> {
 public:
  std::vector<engine::Handle<GunWeapon>> gunWeapons;
  std::vector<engine::Handle<MissileWeapon>> missileWeapons;

  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;
  // The average of the gun weapons' lead points; the target itself without gun weapons.
  engine::Vec3 GetAverageLeadTargetPosition(engine::Vec3 targetPosition, engine::Vec3 targetVelocity) const;
};

}  // namespace game::zeltra
