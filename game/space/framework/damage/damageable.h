#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/health_types.h"

namespace game::zeltra {

// A health pool: a ship's hull, a shield, a cloak's energy. It is destroyed when a hit takes it to 0 and
// restored (full) every time it is switched on. The killing hit raises no onDamaged: shields and screen
// flashes that listen to it do not show the blow that destroys.
class Damageable : public engine::ComponentOf<Damageable> {
 public:
  std::string damageableID;
  engine::Handle<zeltra::HealthType> healthType;
  float healthCapacity = 100.0f;
  float startingHealth = 100.0f;
  float currentHealth = 100.0f;
  bool isDamageable = true;
  bool isHealable = true;
  float collisionRelativeVelocityToDamageFactor = 1.0f;  // damage per m/s of impact speed, per contact
  engine::Handle<HealthModifierType> collisionHealthModifierType;

  HealthEvent onDamaged;
  HealthEvent onHealed;
  Event<> onDestroyed;
  Event<> onRestored;
  bool destroyed = false;

  const engine::Handle<zeltra::HealthType>& HealthType() const { return healthType; }
  bool Destroyed() const { return destroyed; }

  virtual float HealthCapacity() const { return healthCapacity; }
  // Never below 0; a current health above the new capacity comes down to it.
  virtual void SetHealthCapacity(float value);
  virtual float StartingHealth() const { return startingHealth; }
  virtual float CurrentHealth() const { return currentHealth; }
  // Of the starting health; 0 when the starting health is not above 0.
  virtual float CurrentHealthFraction() const;
  // Clamped to [0, capacity]; it neither destroys nor restores.
  virtual void SetHealth(float health);
  void onEnable() override;
  virtual void SetDamageable(bool damageable) { isDamageable = damageable; }
  virtual void SetHealable(bool healable) { isHealable = healable; }
  // One hit per contact point, |relative velocity| times the factor, except against the space gate's front
  // and back ("DevantPorte", "DerrierePorte"). The other object's tag goes to the log first.
  virtual void HandleCollision(const engine::Collision& collision);
  virtual void Damage(float damage, engine::Vec3 hitPoint,
                      engine::Handle<HealthModifierType> healthModifierType,
                      engine::Handle<engine::SceneObject> damageSourceRootTransform);
  virtual void Heal(float healing, engine::Vec3 hitPoint,
                    engine::Handle<HealthModifierType> healthModifierType,
                    engine::Handle<engine::SceneObject> healingSourceRootTransform);
  virtual void SetColliderActivation(bool /*activate*/) {}
  virtual void Destroy();
  // With reset, back to full capacity.
  virtual void Restore(bool reset);
};

}  // namespace game::zeltra
