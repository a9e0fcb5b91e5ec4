#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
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

// Where a unit's shots start: its spawn point, or its own object when the scene gave none.
inline engine::SceneObject& spawnPointOf(const engine::Handle<engine::SceneObject>& spawnPoint,
                                         engine::SceneObject& unitObject) {
  engine::SceneObject* point = spawnPoint.get();
  return point != nullptr ? *point : unitObject;
}

// A unit aims by turning its spawn point to look at the position, keeping the unit's own up as up, and
// stops aiming by turning it back to the unit's own axes.
inline void aimSpawnPoint(engine::SceneObject& point, const engine::SceneObject& unitObject,
                          engine::Vec3 aimPosition) {
  point.setRotation(engine::lookRotation(aimPosition - point.position(), unitObject.up()));
}
inline void clearSpawnPointAim(engine::SceneObject& point) {
  point.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// What the vehicle's aim controller points: a weapon aims all its units at the one point.
class IAimer {
 public:
  virtual ~IAimer() = default;
  virtual void Aim(engine::Vec3 aimPosition) = 0;
  virtual void ClearAim() = 0;
};

}  // namespace game::zeltra
