#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// A hittable part of a ship or station: it owns the colliders on its own object and turns a hit on them
// into events, which the damageable it is bound to listens to. Weapons and area effects compare its root
// with their own so that nothing hurts the ship that fired it.
class DamageReceiver : public engine::ComponentOf<DamageReceiver> {
 public:
  std::vector<engine::Handle<engine::Collider>> colliders;  // collected at the creation step
  engine::Handle<zeltra::Damageable> damageable;
  bool disableCollidersOnDamageableDestroyed = true;
  engine::Handle<engine::SceneObject> rootTransform;

  HealthEvent onDamaged;
  HealthEvent onHealed;
  Event<const engine::Collision&> onCollision;
  Event<> onActivated;
  Event<> onDeactivated;

  const std::vector<engine::Handle<engine::Collider>>& Colliders() const { return colliders; }
  const engine::Handle<engine::SceneObject>& RootTransform() const { return rootTransform; }
  // The bound damageable's kind; none without one.
  virtual engine::Handle<zeltra::HealthType> HealthType() const;

  void onCreate() override;
  // Binds another pool (none unbinds): the old one hears nothing more, and its destruction no longer
  // switches these colliders.
  virtual void SetDamageable(Damageable* newDamageable);
  // Passes the collision on once when one of its contacts is on this receiver's colliders.
  virtual void HandleCollision(const engine::Collision& collision);
  virtual void Damage(float damage, engine::Vec3 hitPoint,
                      engine::Handle<HealthModifierType> healthModifierType,
                      engine::Handle<engine::SceneObject> damageSourceRootTransform);
  virtual void Heal(float healing, engine::Vec3 hitPoint,
                    engine::Handle<HealthModifierType> healthModifierType,
                    engine::Handle<engine::SceneObject> healingSourceRootTransform);
  virtual void SetActivation(bool activate);
  // The nearest point of its colliders' surfaces (the first collider wins a tie), or its own position
  // when it has none.
  virtual engine::Vec3 GetClosestPoint(engine::Vec3 point) const;

 private:
  struct Binding {
    engine::Handle<zeltra::Damageable> damageable;
    ListenerId damaged = 0;
    ListenerId healed = 0;
    ListenerId collision = 0;
    ListenerId destroyed = 0;
    ListenerId restored = 0;
  };
  void unbind();

  Fresh<Binding> binding_;
};

}  // namespace game::zeltra
