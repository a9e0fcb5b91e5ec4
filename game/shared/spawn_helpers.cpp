/*
 * Vector, angle and rounding helpers that give a defined result for degenerate input, plus
 * shortcuts for copying a template and reaching the input system.
 */
#include "game/shared/spawn_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game {

engine::Vec3 normalizedOrZero(engine::Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3(0.0f);
}

engine::Vec3 projectOnPlane(engine::Vec3 v, engine::Vec3 normal) {
  const float squared = glm::dot(normal, normal);
  // Guards the division below against a squared length of zero.
  if (squared < std::numeric_limits<float>::denorm_min()) return v;
  // Dividing by the squared length spares normalizing: (1, 2, 0) against normal (0, 2, 0) loses 4
  // / 4 of the normal and leaves (1, 0, 0).
  return v - normal * (glm::dot(v, normal) / squared);
}

float angleBetween(engine::Vec3 a, engine::Vec3 b) {
  // Below this product of lengths the cosine means nothing.
  constexpr float kNoLength = 1e-15f;
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < kNoLength) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

int roundHalfEven(float v) {
  // Halves go to even only under the default floating-point rounding mode, which nearbyint
  // follows.
  return static_cast<int>(std::nearbyint(v));
}

engine::SceneObject* spawnCopy(engine::Scene& scene, const engine::Handle<engine::SceneObject>& prefab,
                               engine::Vec3 position, engine::Quat rotation) {
  const engine::SceneObject* source = prefab.get();
  if (source == nullptr) return nullptr;
  return &scene.instantiate(*source, position, rotation);
}

engine::Input* inputOf(const engine::Component& component) {
  return component.engine().system<engine::Input>();
}

}  // namespace game
