#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"

namespace engine {

Collider* RaycastHit::colliderPtr() const {
  return collider.get();
}

SceneObject* RaycastHit::object() const {
  Collider* c = collider.get();
  return c != nullptr ? &c->object() : nullptr;
}

SceneObject* Collision::object() const {
  Collider* c = collider.get();
  return c != nullptr ? &c->object() : nullptr;
}

}  // namespace engine
