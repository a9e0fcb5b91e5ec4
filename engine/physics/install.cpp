/*
 * Looks for an existing world before making one, which the engine then owns.
 */
#include "engine/physics/install.h"

#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld& installPhysics(Engine& engine) {
  if (PhysicsWorld* existing = engine.system<PhysicsWorld>()) return *existing;
  return engine.addSystem(std::make_unique<PhysicsWorld>(engine));
}

}  // namespace engine
