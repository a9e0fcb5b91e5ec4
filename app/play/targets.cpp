#include "app/play/targets.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/core/scene_contract.h"

namespace app::play {

using engine::Vec3;

Vec3 aimPoint(const engine::SceneObject& object) {
  Vec3 sum(0.0f);
  int count = 0;
  for (const engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    sum += r->object().position();
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : object.position();
}

Vec3 drawnExtent(const engine::SceneObject& object) {
  Vec3 low(std::numeric_limits<float>::infinity());
  Vec3 high(-std::numeric_limits<float>::infinity());
  for (const engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    const engine::Mat4 model = r->object().localToWorld() * glm::scale(engine::Mat4(1.0f), r->shape.size);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 unit{(corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                      (corner & 4) != 0 ? 0.5f : -0.5f};
      const Vec3 p(model * engine::Vec4(unit, 1.0f));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  return low.x <= high.x ? high - low : Vec3(0.0f);
}

float narrowRadius(const engine::SceneObject& object) {
  const Vec3 extent = drawnExtent(object);
  return 0.5f * std::min({extent.x, extent.y, extent.z});
}

namespace {
void collectNamed(engine::SceneObject& object, const std::string& name,
                  std::vector<engine::Handle<engine::SceneObject>>& found) {
  if (!object.activeInHierarchy()) return;
  if (object.name() == name) found.push_back(object.handle());
  for (const auto& child : object.children()) collectNamed(*child, name, found);
}
}  // namespace

engine::Handle<engine::SceneObject> findTarget(ScriptRunner& runner, const std::string& name, bool standing) {
  engine::Scene* scene = runner.engine().activeScene();
  if (scene == nullptr) return {};
  if (!standing) return scene->find(name);
  const engine::Camera* camera = engine::findMainCamera(*scene);
  engine::Handle<engine::SceneObject> nearest;
  float nearestDistance = std::numeric_limits<float>::infinity();
  std::vector<engine::Handle<engine::SceneObject>> named;
  for (const auto& root : scene->roots()) collectNamed(*root, name, named);
  for (const auto& handle : named) {
    if (game::isDown(handle.get())) continue;
    const float distance =
        camera != nullptr ? glm::length(handle->position() - camera->object().position()) : 0.0f;
    if (distance < nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace app::play
