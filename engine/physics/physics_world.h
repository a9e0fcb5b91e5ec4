#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterMover;
struct SweptTrigger;

// Rigid bodies, colliders, contacts, triggers and queries on Bullet. One fixed step per engine physics
// step and no substeps of Bullet's own, so a scene steps the same way on every device.
//
// Transforms: before each step, a body or collider whose object (or a parent) was written since the last
// sync is teleported there, with no sweep; after the step, moving bodies write their pose back to their
// objects. Queries see the world as of the last sync: after moving objects outside the physics step, call
// syncTransforms() before a query that must see them.
//
// Events: contacts and trigger overlaps are gathered after the step and dispatched in onDispatch, each
// pair once per step (enter, stay, exit) to every component of both objects, and to the body's object as
// well for a collider on a child of a body. A pair whose collider is disabled gets its exit at the next
// step; a pair whose collider or object is destroyed simply stops, with no exit. A continuous body (a fast
// round) sweeps its path before each step and is put onto the first thing it would pass through, so the
// step itself answers and reports the contact; the triggers it passes before that are reported as touched
// for that step, so a fast round strikes a trigger it never ends a step inside.
//
// Filtering: a pair collides when the two objects' layers collide in layers(), the pair is not ignored,
// and at least one side is a moving body (a trigger also reacts to kinematic bodies and character movers).
// A body filters as a whole, by its own object's layer, and ignoring a pair that involves one collider of
// a body ignores the whole body for the other collider.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(const Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 gravity) { gravity_ = gravity; }
  // The trigger rule of queries that ask for the default.
  bool queriesHitTriggers = true;

  // Changes take effect for pairs that start touching after the next step.
  CollisionLayers& layers() { return layers_; }
  const CollisionLayers& layers() const { return layers_; }
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool isCollisionIgnored(const Collider& a, const Collider& b) const;

  // Queries. Directions need not be unit length; a zero direction finds nothing. Distances are along the
  // ray from its origin (for casts: how far the shape travelled). All-hits results are sorted by distance,
  // one hit per collider. A cast hits only what its filter lets through; a sweep leaves out what its path
  // cannot reach, and a nearest-hit cast what it could only meet beyond its nearest hit so far.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited,
                                    const QueryFilter& filter = {}) const;
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                     const QueryFilter& filter = {}) const;
  std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                        float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  // A capsule between the centres of its two end spheres.
  std::optional<RaycastHit> capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                        float maxDistance = kUnlimited, const QueryFilter& filter = {}) const;
  std::vector<RaycastHit> capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                         float maxDistance = kUnlimited,
                                         const QueryFilter& filter = {}) const;
  // Colliders touching or inside the shape, in no specific order. The pointers are for use at once.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                       TriggerHits triggers = TriggerHits::Default) const;
  bool checkSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                   TriggerHits triggers = TriggerHits::Default) const;
  std::vector<Collider*> overlapCapsule(Vec3 point1, Vec3 point2, float radius, LayerMask mask = kAllLayers,
                                        TriggerHits triggers = TriggerHits::Default) const;
  bool checkCapsule(Vec3 point1, Vec3 point2, float radius, LayerMask mask = kAllLayers,
                    TriggerHits triggers = TriggerHits::Default) const;

  // Brings every collider and body to its object's current transform (teleports), as a step does first.
  void syncTransforms();

  // Called by the components' enable and disable steps.
  void attach(Collider& collider);
  void detach(Collider& collider);
  void attach(Rigidbody& body);
  void detach(Rigidbody& body);

  // What the character mover needs: a sweep of its capsule that ignores the mover itself, triggers and
  // what its layer does not collide with, and the pushes that take it out of overlaps.
  std::optional<RaycastHit> sweepMover(const CharacterMover& mover, Vec3 from, Vec3 motion) const;
  std::optional<Vec3> moverPushOut(const CharacterMover& mover, Vec3 at) const;
  void moverMoved(const CharacterMover& mover);

  void onSimulate(Engine& engine, float step) override;
  void onDispatch(Engine& engine) override;
  void onSceneLoaded(Engine& engine, Scene& scene) override;
  void onSceneEnding(Engine& engine, Scene& scene) override;

  struct Impl;

 private:
  // The stages of a step, in the order onSimulate runs them after syncTransforms().
  void prepareBodies(float step);
  void sweepContinuousBodies(float step, std::vector<SweptTrigger>& swept);
  void solve(float step);
  void finalizeBodies();
  void collectContacts(const std::vector<SweptTrigger>& swept);

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  CollisionLayers layers_;
  std::unique_ptr<Impl> impl_;
};

// The world of the engine a component belongs to, or null when physics is not installed.
PhysicsWorld* physicsOf(const Component& component);

}  // namespace engine
