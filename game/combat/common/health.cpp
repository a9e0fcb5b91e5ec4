/*
 * Carries damage from a hit or a blast to hit points, and from there to listeners. A blast
 * collects the Damageables in reach, each scales its share and passes it to its Health, and Health
 * clamps the result, reports the change and then checks for death. Destructable listens at the end
 * of that path and removes its object.
 */
#include "game/combat/common/health.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"

namespace game {

void Health::onStart() {
  currentHealth = maxHealth;
}

void Health::TakeDamage(float damage, engine::SceneObject* damageSource) {
  if (invincible) return;
  const float before = currentHealth;
  currentHealth = std::clamp(currentHealth - damage, 0.0f, maxHealth);
  // Only what was really lost is reported: 3 points left and 5 damage give 0 points and a dealt of
  // 3.
  const float dealt = before - currentHealth;
  if (dealt > 0.0f) onDamaged.raise(dealt, damageSource);
  HandleDeath();
}

void Health::Heal(float healAmount) {
  const float before = currentHealth;
  currentHealth = std::clamp(currentHealth + healAmount, 0.0f, maxHealth);
  const float gained = currentHealth - before;
  if (gained > 0.0f) onHealed.raise(gained);
}

// Unlike TakeDamage() this ignores invincible and reports maxHealth whatever was left: with 3 of
// 10 points remaining, listeners are told 10.
void Health::Kill() {
  currentHealth = 0.0f;
  onDamaged.raise(maxHealth, nullptr);
  HandleDeath();
}

void Health::HandleDeath() {
  if (m_IsDead || currentHealth > 0.0f || !onDie.hasListeners()) return;
  // Set before raising, so that a listener dealing more damage cannot signal the death a second
  // time.
  m_IsDead = true;
  onDie.raise();
}

void Damageable::onCreate() {
  health = engine::Handle<Health>(object().getComponentInParent<Health>());
  DebugUtility::HandleErrorIfNullGetComponent(health.get(), *this, object());
}

void Damageable::InflictDamage(float damage, bool isExplosionDamage, engine::SceneObject* damageSource) {
  Health* target = health.get();
  if (target == nullptr) return;
  float total = damage;
  if (!isExplosionDamage) total *= damageMultiplier;
  // A direct hit of 20 on oneself with multiplier 2 and self-damage 0.5 comes to 20; an explosion
  // of 20, which skips the multiplier, to 10.
  if (damageSource == &target->object()) total *= sensibilityToSelfdamage;
  target->TakeDamage(total, damageSource);
}

void DamageArea::InflictDamageInArea(float damage, engine::Vec3 center, engine::LayerMask layers,
                                     engine::TriggerHits interaction, engine::SceneObject* owner) {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr) return;
  // Handles, not pointers: a health's death listener may remove objects while we go through the list.
  std::vector<engine::Handle<Damageable>> retained;
  std::vector<const Health*> seen;
  for (engine::Collider* collider :
       physics->overlapSphere(center, areaOfEffectDistance, layers, interaction)) {
    auto* damageable = collider->object().getComponent<Damageable>();
    if (damageable == nullptr) continue;
    const Health* health = damageable->health.get();
    if (health != nullptr) {
      // A body with several colliders or parts is hurt once per blast, through whichever part the
      // overlap lists first.
      if (std::find(seen.begin(), seen.end(), health) != seen.end()) continue;
      seen.push_back(health);
    }
    retained.emplace_back(damageable);
  }
  const engine::Vec3 from = object().position();
  for (const auto& handle : retained) {
    Damageable* damageable = handle.get();
    if (damageable == nullptr) continue;
    const float distance = glm::length(damageable->object().position() - from);
    // With a reach of 5, a distance of 2.5 is looked up at 0.5. A collider can touch the sphere
    // while its object's position lies farther off, so the ratio may pass 1.
    const float factor = damageRatioOverDistance.Evaluate(distance / areaOfEffectDistance);
    damageable->InflictDamage(damage * factor, true, owner);
  }
}

void Destructable::onStart() {
  Health* health = object().getComponent<Health>();
  DebugUtility::HandleErrorIfNullGetComponent(health, *this, object());
  m_Health = engine::Handle<Health>(health);
  if (health == nullptr) return;
  health->onDie.subscribe(*this, [this] { scene().destroy(object()); });
  // Listening to damage changes nothing; it only keeps the pair of subscriptions the level data expects.
  health->onDamaged.subscribe(*this, [](float, engine::SceneObject*) {});
}

}  // namespace game
