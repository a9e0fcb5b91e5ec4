#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/input/conditions.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/weapons/triggerable.h"
#include "game/space/framework/weapons/weapon_unit.h"

namespace game::zeltra {

enum class MultiWeaponFiringMode { Simultaneous = 0, Sequential = 1 };

// A gun or launcher module: it follows its triggerable (start, stop, one action = one shot), fires its
// units all together or one after the other, and pays for each shot (and for each second of firing)
// from its resource handlers. It fires only while its module is activated, its conditions hold, its
// units can fire and the resources suffice; a firing weapon that loses any of these stops itself.
//
// In Simultaneous mode with applyResourceUsagePerWeaponUnit every unit pays: the cost is counted once per
// entry of weaponUnits. Unit indexes out of range are ignored.
class Weapon : public engine::ComponentOf<Weapon>, public IAimer {
 public:
  engine::Handle<zeltra::Triggerable> triggerable;
  engine::Handle<Module> module;  // found at the creation step
  std::vector<engine::Handle<WeaponUnit>> weaponUnits;
  Conditions firingConditions;
  zeltra::MultiWeaponFiringMode multiWeaponFiringMode = zeltra::MultiWeaponFiringMode::Simultaneous;
  bool specifySequentialFiringStartIndex = false;  // each stop sends the sequence back to the start index
  int sequentialFiringStartIndex = 0;
  bool applyResourceUsagePerWeaponUnit = true;
  std::vector<ResourceHandler> resourceHandlers;
  int nextTriggerIndex = -1;  // the unit that fires next in Sequential mode
  int numWeaponUnits = 0;     // counted at the creation step
  bool triggering = false;

  const engine::Handle<zeltra::Triggerable>& Triggerable() const { return triggerable; }
  const Conditions& FiringConditions() const { return firingConditions; }
  void SetFiringConditions(Conditions conditions) { firingConditions = std::move(conditions); }
  zeltra::MultiWeaponFiringMode MultiWeaponFiringMode() const { return multiWeaponFiringMode; }
  void SetMultiWeaponFiringMode(zeltra::MultiWeaponFiringMode mode) { multiWeaponFiringMode = mode; }
  bool SpecifySequentialFiringStartIndex() const { return specifySequentialFiringStartIndex; }
  void SetSpecifySequentialFiringStartIndex(bool specify) { specifySequentialFiringStartIndex = specify; }
  int SequentialFiringStartIndex() const { return sequentialFiringStartIndex; }
  void SetSequentialFiringStartIndex(int index) { sequentialFiringStartIndex = index; }
  const std::vector<engine::Handle<WeaponUnit>>& WeaponUnits() const { return weaponUnits; }
  const std::vector<ResourceHandler>& ResourceHandlers() const { return resourceHandlers; }

  // The units' damage per shot added up, times the shots per second.
  virtual float Damage(const engine::Handle<HealthType>& healthType) const;
  // The first unit's; 0 without units.
  virtual float Speed() const;
  virtual float Range() const;
  // 1 / the action interval for an Automatic triggerable, 1 otherwise.
  virtual float FireRate() const;

  void onCreate() override;
  void onStart() override;
  void Aim(engine::Vec3 aimPosition) override;
  void ClearAim() override;
  virtual void StartTriggering();
  virtual void StopTriggering();
  virtual void TriggerOnce();
  virtual void StartTriggeringWeaponUnit(int index);
  virtual void StopTriggeringWeaponUnit(int index);
  virtual void TriggerWeaponUnitOnce(int index);
  virtual bool CanTriggerWeapon();
  virtual void OnWeaponTriggering();
  virtual void IterateWeaponUnits();
  void onFrame() override;

 protected:
  // How many times each cost is counted for one shot.
  int resourceMultiplier() const;
  WeaponUnit* unit(int index) const;
  void implementHandlers(bool perSecond);
};

}  // namespace game::zeltra
