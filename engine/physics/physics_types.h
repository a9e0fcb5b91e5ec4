#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
class Rigidbody;

// One bit per layer, 0..31.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultQueryLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Every change to a collider or a body that a physics world rebuilds something for (a shape, a size, a
// mass), counted across the program: a world that finds the count where it was at its last sync knows
// that none of its own colliders or bodies changed so, without asking each.
std::uint64_t physicsRebuildCount();
void notePhysicsRebuild();

constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

// Whether a query hits trigger colliders. Default follows PhysicsWorld::queriesHitTriggers (on unless a
// scene turns it off).
enum class TriggerHits { Default, Hit, Ignore };

// What a cast may hit: colliders on the layers of `mask`, triggers as `triggers` says, and nothing the
// caller ignores: one collider (a mover's own capsule), every collider of one body (a body probing the
// ground from inside itself), or every collider on one object and of the body on it (a ship looking out
// from inside its own hull). What it rules out is left out before Bullet looks at it, which is cheaper
// than dropping its hits afterwards, and the hits are the same.
struct QueryFilter {
  LayerMask mask = kDefaultQueryLayers;
  TriggerHits triggers = TriggerHits::Default;
  const Collider* ignoredCollider = nullptr;
  const Rigidbody* ignoredBody = nullptr;
  const SceneObject* ignoredObject = nullptr;
};

enum class ForceMode {
  Force,    // continuous, in newtons: acts over the next physics step
  Impulse,  // an instant change of momentum
};

struct PhysicsMaterial {
  float bounciness = 0.0f;  // 0 keeps nothing of the impact speed, 1 keeps all of it
  float friction = 0.6f;
  std::string name;  // content's own label; the engine never reads it
};

// A ray or sweep hit. The handles read empty once the collider or body is gone.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;
  Collider* colliderPtr() const;  // the collider now, or null
  SceneObject* object() const;    // the collider's object now, or null
};

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider towards the receiver
  float separation = 0.0f;        // negative while penetrating
};

// What a contact callback receives: the other side of the pair, as seen by the receiver.
struct Collision {
  Handle<Collider> collider;
  Handle<Collider> ownCollider;  // the receiver's side of the pair, also when a body's object hears it
  Handle<Rigidbody> rigidbody;   // empty for a static collider
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's, at the step's end
  SceneObject* object() const;
};

}  // namespace engine
