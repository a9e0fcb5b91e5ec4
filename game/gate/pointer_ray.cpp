#include "game/gate/pointer_ray.h"

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace game {

std::optional<std::string> objectUnderPointer(engine::Engine& engine, engine::TriggerHits triggers) {
  auto* input = engine.system<engine::Input>();
  auto* physics = engine.system<engine::PhysicsWorld>();
  engine::Scene* scene = engine.activeScene();
  if (input == nullptr || physics == nullptr || scene == nullptr) return std::nullopt;
  const engine::Camera* camera = engine::findMainCamera(*scene);
  if (camera == nullptr) return std::nullopt;
  const auto hit = physics->raycast(camera->screenPointToRay(input->pointerPosition()), engine::kUnlimited,
                                    engine::kDefaultQueryLayers, triggers);
  if (!hit) return std::nullopt;
  const engine::Collider* collider = hit->collider.get();
  if (collider == nullptr) return std::nullopt;
  return collider->object().name();
}

bool pointerPressedThisFrame(engine::Engine& engine) {
  auto* input = engine.system<engine::Input>();
  return input != nullptr && input->pointerDown();
}

}  // namespace game
