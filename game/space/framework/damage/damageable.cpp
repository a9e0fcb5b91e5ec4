/*
 * Health lives here as a plain number with a destroyed flag beside it, and the flag gates both
 * damage and healing. Collisions are turned into ordinary calls to Damage, which either reports
 * the hit or ends in Destroy. Only Restore clears the flag, and enabling the component calls it,
 * so listeners to onRestored also run then.
 */
#include "game/space/framework/damage/damageable.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_contract.h"

namespace game::zeltra {

// Lowering the capacity from 100 to 60 cuts a health of 100 to 60; raising it again does not give
// the health back.
void Damageable::SetHealthCapacity(float value) {
  healthCapacity = std::max(value, 0.0f);
  currentHealth = std::min(currentHealth, healthCapacity);
}

// May exceed 1, since health is bounded by the capacity and not by the starting value: 150 health
// with a start of 100 gives 1.5.
float Damageable::CurrentHealthFraction() const {
  return startingHealth > 0.0f ? currentHealth / startingHealth : 0.0f;
}

void Damageable::SetHealth(float health) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
  // bounds are reversed.
  currentHealth = std::clamp(health, 0.0f, std::max(healthCapacity, 0.0f));
}

void Damageable::onEnable() {
  Restore(true);
}

void Damageable::HandleCollision(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.object();
  const std::string tag = other != nullptr ? other->tag() : std::string();
  log().info(tag);
  if (tag == tags::kGateFront || tag == tags::kGateBack) return;
  const float damage = glm::length(collision.relativeVelocity) * collisionRelativeVelocityToDamageFactor;
  // The damage is not shared among the contacts: 12 m/s at factor 1 with three contacts costs 36.
  // Once one of them destroys the pool, the rest are ignored.
  for (const engine::ContactPoint& contact : collision.contacts) {
    Damage(damage, contact.point, collisionHealthModifierType, {});
  }
}

void Damageable::Damage(float damage, engine::Vec3 hitPoint,
                        engine::Handle<HealthModifierType> healthModifierType,
                        engine::Handle<engine::SceneObject> damageSourceRootTransform) {
  if (destroyed || !isDamageable) return;
  currentHealth -= damage;
  if (currentHealth > 0.0f) {
    onDamaged.raise(damage, hitPoint, healthModifierType, damageSourceRootTransform);
    return;
  }
  currentHealth = 0.0f;
  Destroy();
}

void Damageable::Heal(float healing, engine::Vec3 hitPoint,
                      engine::Handle<HealthModifierType> healthModifierType,
                      engine::Handle<engine::SceneObject> healingSourceRootTransform) {
  if (destroyed || !isHealable) return;
  // Health stops at the capacity but the event carries the full amount: healing 20 at 95 of 100
  // adds 5 and reports 20.
  SetHealth(currentHealth + healing);
  onHealed.raise(healing, hitPoint, healthModifierType, healingSourceRootTransform);
}

void Damageable::Destroy() {
  if (destroyed) return;
  // Set before the event, so a listener that calls Damage or Destroy again returns at once and
  // onDestroyed is not raised twice.
  destroyed = true;
  onDestroyed.raise();
}

void Damageable::Restore(bool reset) {
  destroyed = false;
  if (reset) currentHealth = healthCapacity;
  onRestored.raise();
}

}  // namespace game::zeltra
