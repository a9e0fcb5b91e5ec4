/*
 * Works out which scene objects a player's command means, and where and how large they are drawn.
 * The lookup gathers active objects by walking the scene tree, drops those already down and sorts
 * the rest by distance from the main camera; a caller that does not ask for a standing target gets
 * the scene's own search instead. The measurements go through the enabled renderers afresh at each
 * call, so they follow a target that moves or loses parts.
 */
#include "app/play/targets.h"

#include <algorithm>
#include <limits>
#include <string_view>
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
  // Each renderer counts the same whatever its size: parts at x 0, 0 and 3 give an aim at x 1.
  return count > 0 ? sum / static_cast<float>(count) : object.position();
}

Vec3 drawnExtent(const engine::SceneObject& object) {
  // The bounds start crossed so that the first corner sets both; if no renderer is enabled they
  // stay crossed, which the return below turns into zero.
  Vec3 low(std::numeric_limits<float>::infinity());
  Vec3 high(-std::numeric_limits<float>::infinity());
  for (const engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    // The size is applied before the object's own transform, so the corners turn with the part
    // while the box stays along the world axes.
    const engine::Mat4 model = r->object().localToWorld() * glm::scale(engine::Mat4(1.0f), r->shape.size);
    // The three low bits of the index pick the sign on x, y and z: corner 5 is (0.5, -0.5, 0.5).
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
// The name itself, or with a trailing "*" any number in its place.
bool nameMatches(const std::string& name, const std::string& pattern) {
  if (!pattern.ends_with('*')) return name == pattern;
  const std::string_view stem(pattern.data(), pattern.size() - 1);
  // The name must be longer than the stem, so "Raider *" takes "Raider 12" but neither "Raider "
  // nor "Raider 1b".
  return name.size() > stem.size() && name.starts_with(stem) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

void collectNamed(engine::SceneObject& object, const std::string& name,
                  std::vector<engine::Handle<engine::SceneObject>>& found) {
  if (!object.activeInHierarchy()) return;
  if (nameMatches(object.name(), name)) found.push_back(object.handle());
  for (const auto& child : object.children()) collectNamed(*child, name, found);
}
}  // namespace

std::vector<engine::Handle<engine::SceneObject>> standingByDistance(ScriptRunner& runner,
                                                                    const std::string& name) {
  engine::Scene* scene = runner.engine().activeScene();
  if (scene == nullptr) return {};
  const engine::Camera* camera = engine::findMainCamera(*scene);
  std::vector<engine::Handle<engine::SceneObject>> named;
  for (const auto& root : scene->roots()) collectNamed(*root, name, named);
  std::erase_if(named, [](const auto& handle) { return game::isDown(handle.get()); });
  auto distance = [camera](const engine::Handle<engine::SceneObject>& handle) {
    // Without a camera all distances are equal, and the stable sort then keeps the order of the
    // scene tree.
    return camera != nullptr ? glm::length(handle->position() - camera->object().position()) : 0.0f;
  };
  std::stable_sort(named.begin(), named.end(),
                   [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  return named;
}

engine::Handle<engine::SceneObject> findTarget(ScriptRunner& runner, const std::string& name, bool standing) {
  if (!standing) {
    engine::Scene* scene = runner.engine().activeScene();
    return scene != nullptr ? scene->find(name) : engine::Handle<engine::SceneObject>{};
  }
  std::vector<engine::Handle<engine::SceneObject>> named = standingByDistance(runner, name);
  return named.empty() ? engine::Handle<engine::SceneObject>{} : named.front();
}

}  // namespace app::play
