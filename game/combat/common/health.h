#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "game/core/scene_contract.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"

namespace game {

// Hit points of the template player and enemies. Death is signalled once, and only to a listener:
// while nobody listens to onDie the health can sit at 0 undead, and the next hit after someone
// subscribes signals it.
class Health : public engine::ComponentOf<Health>, public Downable {
 public:
  float maxHealth = 10.0f;
  float criticalHealthRatio = 0.3f;
  Event<float, engine::SceneObject*> onDamaged;  // hit points really lost, and the source (may be none)
  Event<float> onHealed;                         // hit points really gained
  Event<> onDie;
  float currentHealth = 0.0f;
  bool invincible = false;

  void onStart() override;

  void TakeDamage(float damage, engine::SceneObject* damageSource);
  void Heal(float healAmount);
  void Kill();
  bool canPickup() const { return currentHealth < maxHealth; }
  float getRatio() const { return currentHealth / maxHealth; }
  bool isCritical() const { return getRatio() <= criticalHealthRatio; }
  bool isDead() const { return m_IsDead; }
  bool isDown() const override { return m_IsDead; }

 private:
  void HandleDeath();
  bool m_IsDead = false;
};

// A part that can be hit; it scales the damage before handing it to its health.
class Damageable : public engine::ComponentOf<Damageable> {
 public:
  float damageMultiplier = 1.0f;         // direct hits only
  float sensibilityToSelfdamage = 0.5f;  // when the source is the health's own object
  engine::Handle<Health> health;         // own object's, else the nearest ancestor's

  void onCreate() override;
  void InflictDamage(float damage, bool isExplosionDamage, engine::SceneObject* damageSource);
};

// An explosion's reach. The falloff is measured from the exploding object, not from the centre the
// caller passes, so a blast centred off the object still weighs by the object's distance.
class DamageArea : public engine::ComponentOf<DamageArea> {
 public:
  float areaOfEffectDistance = 5.0f;
  Curve damageRatioOverDistance{{{0.0f, 1.0f}, {1.0f, 0.0f}}};  // over the normalised distance 0..1
  engine::Color areaOfEffectColor{0.5f, 0.0f, 0.0f, 0.5f};      // debug drawing only

  void InflictDamageInArea(float damage, engine::Vec3 center, engine::LayerMask layers,
                           engine::TriggerHits interaction, engine::SceneObject* owner);
};

// Removes its whole object when its health dies.
class Destructable : public engine::ComponentOf<Destructable> {
 public:
  void onStart() override;

 private:
  engine::Handle<Health> m_Health;
};

// Our projectiles pass through objects carrying this.
class IgnoreHitDetection : public engine::ComponentOf<IgnoreHitDetection> {};
// Kept for the level data; nothing reads it.
class IgnoreHeatMap : public engine::ComponentOf<IgnoreHeatMap> {};

}  // namespace game
