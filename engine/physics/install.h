#pragma once

namespace engine {

class Engine;
class PhysicsWorld;

// Adds the physics world to the engine (once; a second call returns the first world).
PhysicsWorld& installPhysics(Engine& engine);

}  // namespace engine
