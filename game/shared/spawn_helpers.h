#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Component;
class Input;
}  // namespace engine

namespace game {

// Small pieces every hand weapon, projectile and ground enemy shares.

// Unit length, or the zero vector for anything 1e-5 long or shorter: a projectile fired at its own muzzle
// must not turn into NaNs.
engine::Vec3 normalizedOrZero(engine::Vec3 v);

// `v` without its part along `normal` (any length); `v` itself for a normal of no length.
engine::Vec3 projectOnPlane(engine::Vec3 v, engine::Vec3 normal);

// The unsigned angle between two directions, in degrees; 0 when either has (next to) no length.
float angleBetween(engine::Vec3 a, engine::Vec3 b);

// Nearest whole number, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), as the sliders expect.
int roundHalfEven(float v);

// A copy of `prefab` at the point, or null when the scene left the template unset.
engine::SceneObject* spawnCopy(engine::Scene& scene, const engine::Handle<engine::SceneObject>& prefab,
                               engine::Vec3 position,
                               engine::Quat rotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));

// The engine's input, or null headless without one.
engine::Input* inputOf(const engine::Component& component);

}  // namespace game
