#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/same_bits.h"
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
//
// The turn is worked out from the aim position, the point's place in the world and the unit's up alone,
// and it sets the point's local rotation and nothing else. So while the position is the same to the bit
// and neither the point nor the unit's object has moved since the last turn (neither transform stamp
// has moved: a write to either or to any parent restamps it), the point already has the rotation the
// turn would give it, and it is not turned again. A vehicle aims a weapon mounted twice twice a frame.
class SpawnPointAim {
 public:
  void aim(engine::SceneObject& point, const engine::SceneObject& unitObject, engine::Vec3 aimPosition) {
    if (point_ == &point && unit_ == &unitObject && point.transformStamp() == pointStamp_ &&
        unitObject.transformStamp() == unitStamp_ && engine::sameBits(aimPosition, at_))
      return;
    // The unit's stamp as its up is read: a point that is the unit's object (or a parent of it) turns
    // the up with it, and is turned again next time.
    unitStamp_ = unitObject.transformStamp();
    point.setRotation(engine::lookRotation(aimPosition - point.position(), unitObject.up()));
    point_ = &point;
    unit_ = &unitObject;
    pointStamp_ = point.transformStamp();
    at_ = aimPosition;
  }
  void clear(engine::SceneObject& point) { point.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)); }

 private:
  const engine::SceneObject* point_ = nullptr;
  const engine::SceneObject* unit_ = nullptr;
  engine::ChangeStamp pointStamp_ = 0;
  engine::ChangeStamp unitStamp_ = 0;
  engine::Vec3 at_{0.0f};
};

// What the vehicle's aim controller points: a weapon aims all its units at the one point.
class IAimer {
 public:
  virtual ~IAimer() = default;
  virtual void Aim(engine::Vec3 aimPosition) = 0;
  virtual void ClearAim() = 0;
};

}  // namespace game::zeltra
