/*
 * Keeps the program-wide rebuild count, and looks hit and contact handles up afresh on each call.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"

namespace engine {

namespace {
std::uint64_t rebuilds = 0;
}  // namespace

std::uint64_t physicsRebuildCount() {
  return rebuilds;
}

void notePhysicsRebuild() {
  ++rebuilds;
}

Collider* RaycastHit::colliderPtr() const {
  return collider.get();
}

SceneObject* RaycastHit::object() const {
  Collider* c = collider.get();
  // The handle reads null once its collider is gone, so test before calling through it.
  return c != nullptr ? &c->object() : nullptr;
}

SceneObject* Collision::object() const {
  Collider* c = collider.get();
  return c != nullptr ? &c->object() : nullptr;
}

}  // namespace engine
