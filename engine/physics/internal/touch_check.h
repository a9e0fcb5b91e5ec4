#pragma once

// Private to engine/physics: whether a sphere or capsule touches anything a query accepts.

#include "engine/physics/internal/bullet_world.h"

namespace engine {

struct QueryRule;

// A sphere about point1, or a capsule between the centres of its end spheres.
struct ProbeShape {
  Vec3 point1{0.0f};
  Vec3 point2{0.0f};
  float radius = 0.0f;
  bool capsule = false;
};

// The answer Bullet's contact test gives (a contact no farther apart than the overlap slop, on a
// collider the rule accepts), reached for less: the rule is asked before the narrowphase, for each of a
// body's colliders apart; a query for a few layers reads the colliders on them rather than walking the
// broadphase; the first touch ends the search; a collider whose bounds lie inside the probe touches it
// without a narrowphase; and nothing is taken from the heap per pair.
bool touchesAny(PhysicsWorld::Impl& impl, const ProbeShape& probe, const QueryRule& rule);

}  // namespace engine
