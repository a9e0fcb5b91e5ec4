/*
 * Drops a scene's settings when it ends, and finds a scene's settings, made from defaults on first
 * request.
 */
#include "engine/render/render_settings.h"

namespace engine {

void RenderSystem::onSceneEnding(Engine& /*engine*/, Scene& scene) {
  settings_.erase(&scene);
}

RenderSettings* renderSettings(const Scene& scene) {
  RenderSystem* render = scene.engine().system<RenderSystem>();
  return render != nullptr ? &render->settingsFor(scene) : nullptr;
}

}  // namespace engine
