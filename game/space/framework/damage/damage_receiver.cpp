/*
 * Hits, heals and collisions arriving here are raised as events, and the bound health pool does
 * the arithmetic as a listener to them. The link runs both ways: the pool's destroyed and restored
 * events switch this object's colliders off and on. SetDamageable makes and breaks all of these
 * subscriptions together, and onCreate calls it once the colliders and root are known.
 */
#include "game/space/framework/damage/damage_receiver.h"

#include <algorithm>
#include <limits>

#include "engine/physics/closest_point.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

engine::Handle<zeltra::HealthType> DamageReceiver::HealthType() const {
  const Damageable* d = damageable.get();
  return d != nullptr ? d->HealthType() : engine::Handle<zeltra::HealthType>();
}

// A physics body on the first collider overrides any root set earlier; the top of the hierarchy is
// used only if there is still no root. Binding comes last, through SetDamageable, because holding
// the handle alone subscribes nothing.
void DamageReceiver::onCreate() {
  damageable = ownComponent(damageable, object());
  rootTransform = ownObject(rootTransform, object());
  colliders.clear();
  for (engine::Collider* c : object().getComponents<engine::Collider>()) colliders.emplace_back(c);
  if (!colliders.empty()) {
    if (const engine::Rigidbody* body = colliders.front()->attachedRigidbody())
      rootTransform = body->object().handle();
  }
  if (!rootTransform) rootTransform = hierarchyRoot(object()).handle();
  if (Damageable* d = damageable.get()) SetDamageable(d);
}

// Three subscriptions sit on this receiver's events and two on the pool's, so the latter are
// removed only while the pool still exists. The pool is taken from the binding, not the public
// damageable field, because that field can be reassigned without moving the subscriptions.
void DamageReceiver::unbind() {
  Binding& b = *binding_;
  onDamaged.unsubscribe(b.damaged);
  onHealed.unsubscribe(b.healed);
  onCollision.unsubscribe(b.collision);
  if (Damageable* old = b.damageable.get()) {
    old->onDestroyed.unsubscribe(b.destroyed);
    old->onRestored.unsubscribe(b.restored);
  }
  b = Binding{};
}

// Unbinding first keeps a repeated call with the same pool from subscribing it twice, which would
// turn a hit of 10 into 20. Passing null stops after the unbinding.
void DamageReceiver::SetDamageable(Damageable* newDamageable) {
  unbind();
  damageable = engine::Handle<Damageable>(newDamageable);
  if (newDamageable == nullptr) return;
  Binding& b = *binding_;
  b.damageable = damageable;
  const engine::Handle<Damageable> d = damageable;
  b.damaged = onDamaged.subscribe(
      *newDamageable,
      [d](float amount, engine::Vec3 point, engine::Handle<HealthModifierType> kind,
          engine::Handle<engine::SceneObject> source) { d->Damage(amount, point, kind, source); });
  b.healed = onHealed.subscribe(
      *newDamageable,
      [d](float amount, engine::Vec3 point, engine::Handle<HealthModifierType> kind,
          engine::Handle<engine::SceneObject> source) { d->Heal(amount, point, kind, source); });
  b.collision = onCollision.subscribe(
      *newDamageable, [d](const engine::Collision& collision) { d->HandleCollision(collision); });
  // The flag is read only while binding; changing it later takes effect at the next SetDamageable.
  if (disableCollidersOnDamageableDestroyed) {
    b.destroyed = newDamageable->onDestroyed.subscribe(*this, [this] { SetActivation(false); });
    b.restored = newDamageable->onRestored.subscribe(*this, [this] { SetActivation(true); });
  }
}

void DamageReceiver::HandleCollision(const engine::Collision& collision) {
  if (collision.contacts.empty()) return;
  const engine::Collider* own = collision.ownCollider.get();
  // The null test on own matters: a destroyed collider's handle also yields null, and two nulls
  // would otherwise count as a match.
  const bool mine = std::any_of(
      colliders.begin(), colliders.end(),
      [own](const engine::Handle<engine::Collider>& c) { return own != nullptr && c.get() == own; });
  // Raised once per collision, however many contacts it has; the pool goes through the contacts
  // itself, so three contacts give one event and three hits.
  if (mine) onCollision.raise(collision);
}

// No health changes here: the bound pool's listener calls Damageable::Damage. Listeners hear the
// hit even if the pool then ignores it, for example because it is already destroyed.
void DamageReceiver::Damage(float damage, engine::Vec3 hitPoint,
                            engine::Handle<HealthModifierType> healthModifierType,
                            engine::Handle<engine::SceneObject> damageSourceRootTransform) {
  onDamaged.raise(damage, hitPoint, healthModifierType, damageSourceRootTransform);
}

void DamageReceiver::Heal(float healing, engine::Vec3 hitPoint,
                          engine::Handle<HealthModifierType> healthModifierType,
                          engine::Handle<engine::SceneObject> healingSourceRootTransform) {
  onHealed.raise(healing, hitPoint, healthModifierType, healingSourceRootTransform);
}

// Colliders are switched before the event, so its listeners find them in their new state. The
// event is raised even when nothing changes, and colliders that no longer exist are skipped.
void DamageReceiver::SetActivation(bool activate) {
  for (const auto& c : colliders) {
    if (engine::Collider* collider = c.get()) collider->setEnabled(activate);
  }
  if (activate) {
    onActivated.raise();
  } else {
    onDeactivated.raise();
  }
}

engine::Vec3 DamageReceiver::GetClosestPoint(engine::Vec3 point) const {
  engine::Vec3 best = object().position();
  // Starting at infinity lets the first live collider replace the fallback position, however far
  // away it is.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& c : colliders) {
    const engine::Collider* collider = c.get();
    if (collider == nullptr) continue;
    const engine::Vec3 candidate = engine::closestPointOnSurface(*collider, point);
    const float distance = glm::length(candidate - point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

}  // namespace game::zeltra
