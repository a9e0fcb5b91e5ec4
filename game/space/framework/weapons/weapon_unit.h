#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/damage/health_types.h"

namespace game::zeltra {

// Something a weapon points and fires: a projectile launcher, a hit-scan gun, a beam. Every operation
// here is the neutral default.
class WeaponUnit : public engine::ComponentOf<WeaponUnit> {
 public:
  virtual void StartTriggering() {}
  virtual void StopTriggering() {}
  virtual bool CanTrigger() const { return true; }
  virtual void TriggerOnce() {}
  virtual float Damage(const engine::Handle<HealthType>& /*healthType*/) const { return 0.0f; }
  virtual float Speed() const { return 0.0f; }
  virtual float Range() const { return 0.0f; }
  virtual void Aim(engine::Vec3 /*aimPosition*/) {}
  virtual void ClearAim() {}
};

// What the vehicle's aim controller points: a weapon aims all its units at the one point.
class IAimer {
 public:
  virtual ~IAimer() = default;
  virtual void Aim(engine::Vec3 aimPosition) = 0;
  virtual void ClearAim() = 0;
};

}  // namespace game::zeltra
