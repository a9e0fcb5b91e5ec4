#include "game/shared/spawn_helpers.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game {

engine::Vec3 normalizedOrZero(engine::Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3(0.0f);
}

int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

engine::SceneObject* spawnCopy(engine::Scene& scene, const engine::Handle<engine::SceneObject>& prefab,
                               engine::Vec3 position, engine::Quat rotation) {
  const engine::SceneObject* source = prefab.get();
  if (source == nullptr) return nullptr;
  return &scene.instantiate(*source, position, rotation);
}

engine::Input* inputOf(const engine::Component& component) { return component.engine().system<engine::Input>(); }

}  // namespace game
