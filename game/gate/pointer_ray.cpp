#include "game/gate/pointer_ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {

// Where the ray enters the collider's own surface, or nothing where it passes by. Boxes and spheres are
// met exactly; any other shape where the physics met it.
std::optional<float> exactEntry(const engine::RaycastHit& hit, const engine::Collider& collider,
                                const engine::Ray& ray) {
  const engine::ColliderShape shape = collider.worldShape();
  const engine::Vec3 centre = collider.worldCenter();
  if (const auto* box = std::get_if<engine::BoxShape>(&shape)) {
    const engine::Quat toLocal = glm::inverse(collider.object().rotation());
    const engine::Vec3 from = toLocal * (ray.origin - centre);
    const engine::Vec3 along = toLocal * ray.direction;
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
      const float half = box->halfExtents[axis];
      if (std::abs(along[axis]) < 1e-9f) {
        if (std::abs(from[axis]) > half) return std::nullopt;
        continue;
      }
      float t0 = (-half - from[axis]) / along[axis];
      float t1 = (half - from[axis]) / along[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      if (enter > leave) return std::nullopt;
    }
    return enter;
  }
  if (const auto* sphere = std::get_if<engine::SphereShape>(&shape)) {
    const engine::Vec3 to = centre - ray.origin;
    const float middle = glm::dot(to, ray.direction);
    const float miss = glm::dot(to, to) - middle * middle;
    const float r2 = sphere->radius * sphere->radius;
    if (miss > r2) return std::nullopt;
    return std::max(0.0f, middle - std::sqrt(r2 - miss));
  }
  return hit.distance;
}

}  // namespace

std::optional<std::string> objectUnderPointer(engine::Engine& engine, engine::TriggerHits triggers) {
  auto* input = engine.system<engine::Input>();
  auto* physics = engine.system<engine::PhysicsWorld>();
  engine::Scene* scene = engine.activeScene();
  if (input == nullptr || physics == nullptr || scene == nullptr) return std::nullopt;
  const engine::Camera* camera = engine::findMainCamera(*scene);
  if (camera == nullptr) return std::nullopt;
  engine::Ray ray = camera->screenPointToRay(input->pointerPosition());
  ray.direction = glm::normalize(ray.direction);
  // The physics meets a box or a sphere up to a centimetre early, as much as the gap between two keys and
  // more than a key stands out of its neighbour: of what it met, the first is taken by the exact surfaces.
  // As far as the camera draws and no farther, since nothing past its far plane shows under the pointer.
  const engine::Collider* first = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit :
       physics->raycastAll(ray, camera->farClip - camera->nearClip, {.triggers = triggers})) {
    const engine::Collider* collider = hit.colliderPtr();
    if (collider == nullptr) continue;
    if (const std::optional<float> entry = exactEntry(hit, *collider, ray); entry && *entry < nearest) {
      nearest = *entry;
      first = collider;
    }
  }
  if (first == nullptr) return std::nullopt;
  return first->object().name();
}

bool pointerPressedThisFrame(engine::Engine& engine) {
  auto* input = engine.system<engine::Input>();
  return input != nullptr && input->worldPointerDown();
}

}  // namespace game
