#pragma once

// Private to engine/physics: what a query accepts, shared by the rays, sweeps, overlaps and touch checks.

#include "engine/physics/internal/bullet_world.h"

namespace engine {

// Touching counts as overlapping.
inline constexpr float kOverlapSlop = 1e-4f;

struct QueryRule {
  LayerMask mask = kAllLayers;
  bool hitTriggers = true;
  // Sweeps on behalf of a mover or a body: never itself, and only what its layer collides with.
  const ProxyOwner* self = nullptr;
  const CollisionLayers* layers = nullptr;
  const PairFilter* pairs = nullptr;
  // What the caller leaves out: one collider, every collider of one body, every collider of one object.
  const ColliderBinding* ignoredCollider = nullptr;
  const BodyBinding* ignoredBody = nullptr;
  const SceneObject* ignoredObject = nullptr;

  bool isSelf(const ColliderBinding* binding) const {
    return self != nullptr &&
           (binding == self->collider || (self->body != nullptr && binding->body == self->body));
  }
  static const SceneObject* bodyObject(const ColliderBinding& binding) {
    const Rigidbody* body = binding.body != nullptr ? binding.body->body.get() : nullptr;
    return body != nullptr ? &body->object() : nullptr;
  }
  ColliderBinding* accept(const btCollisionObject* object, int childIndex) const {
    ColliderBinding* binding = colliderAt(object, childIndex);
    if (binding == nullptr || isSelf(binding) || binding == ignoredCollider) return nullptr;
    if (ignoredBody != nullptr && binding->body == ignoredBody) return nullptr;
    const Collider* collider = binding->collider.get();
    if (collider == nullptr) return nullptr;
    if (ignoredObject != nullptr &&
        (&collider->object() == ignoredObject || bodyObject(*binding) == ignoredObject))
      return nullptr;
    const int layer = collider->object().layer();
    if ((mask & layerBit(layer)) == 0) return nullptr;
    if (collider->isTrigger() && !hitTriggers) return nullptr;
    if (self != nullptr) {
      if (!layers->collides(self->layer, layer)) return nullptr;
      if (pairs->ignoredBetween(*self, *ownerOf(object))) return nullptr;
    }
    return binding;
  }

  // Whether anything of `object` can pass accept(), asked before Bullet computes a single contact: a
  // sweep that starts inside what it then throws away (a mover inside its own capsule, a body's probe
  // inside the body) would otherwise send Bullet into its penetration solver for nothing, and a body
  // with no collider on the layers asked for would cost a narrowphase that finds nothing to keep.
  bool mayAccept(const btCollisionObject* object) const {
    const ProxyOwner* owner = ownerOf(object);
    if (owner == nullptr) return false;
    if (owner->collider != nullptr) return accept(object, 0) != nullptr;
    if (owner->body == nullptr || owner->body == ignoredBody) return false;
    const int children = static_cast<int>(owner->body->children.size());
    for (int i = 0; i < children; ++i) {
      if (accept(object, i) != nullptr) return true;
    }
    return false;
  }
};

inline QueryRule ruleFor(const PhysicsWorld::Impl& impl, const PhysicsWorld& world,
                         const QueryFilter& filter) {
  QueryRule rule;
  rule.mask = filter.mask;
  rule.hitTriggers = filter.triggers == TriggerHits::Hit ||
                     (filter.triggers == TriggerHits::Default && world.queriesHitTriggers);
  if (filter.ignoredCollider != nullptr) {
    auto found = impl.colliders.find(keyOf(*filter.ignoredCollider));
    if (found != impl.colliders.end()) rule.ignoredCollider = found->second.get();
  }
  if (filter.ignoredBody != nullptr) {
    auto found = impl.bodies.find(keyOf(*filter.ignoredBody));
    if (found != impl.bodies.end()) rule.ignoredBody = found->second.get();
  }
  rule.ignoredObject = filter.ignoredObject;
  return rule;
}

}  // namespace engine
