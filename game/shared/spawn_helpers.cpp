#include "game/shared/spawn_helpers.h"

#include <cmath>
#include <random>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

std::mt19937& generator() {
  static std::mt19937 engine(0x5eedu);
  return engine;
}

}  // namespace

float randomRange(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // The closed interval: nextafter lets the top end come out too.
  std::uniform_real_distribution<float> draw(lo, std::nextafter(hi, hi + 1.0f));
  return std::min(draw(generator()), hi);
}

int randomIndex(int count) {
  if (count <= 0) return 0;
  std::uniform_int_distribution<int> draw(0, count - 1);
  return draw(generator());
}

engine::Vec3 normalizedOrZero(engine::Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3(0.0f);
}

int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

engine::Quat lookRotation(engine::Vec3 direction, engine::Quat fallback) {
  const engine::Vec3 d = normalizedOrZero(direction);
  if (d == engine::Vec3(0.0f)) return fallback;
  // Straight up or down has no yaw of its own: take world forward as the up hint there.
  const engine::Vec3 up = std::abs(glm::dot(d, engine::kUp)) > 0.9999f ? engine::kForward : engine::kUp;
  // The library looks down -z; our forward is +z.
  return glm::quatLookAt(-d, up);
}

engine::SceneObject* spawnCopy(engine::Scene& scene, const engine::Handle<engine::SceneObject>& prefab,
                               engine::Vec3 position, engine::Quat rotation) {
  const engine::SceneObject* source = prefab.get();
  if (source == nullptr) return nullptr;
  return &scene.instantiate(*source, position, rotation);
}

engine::Input* inputOf(const engine::Component& component) { return component.engine().system<engine::Input>(); }

}  // namespace game
