/*
 * Sets the trail texture's x offset each frame from the body's speed, the x scale and the clock,
 * writing to the material itself and not to a renderer's override.
 */
#include "game/space/framework/visuals/trail_renderer_scroller.h"

#include <cmath>

#include "engine/core/time.h"

namespace game::zeltra {

void TrailRendererScroller::onFrame() {
  engine::Rigidbody* body = m_Body.get();
  engine::Material* material = trailMaterial.get();
  if (body == nullptr || material == nullptr) return;
  const std::string key = textureKey + kTilingSuffix;
  engine::Vec4 tiling = material->properties().colour(key).value_or(engine::Vec4(1.0f, 1.0f, 0.0f, 0.0f));
  // Speed 10, scale 1 and time 2.25 give -22.5, which wraps to -0.5.
  const float speed = glm::length(body->velocity());
  // fmod keeps the sign, so the offset stays within (-1, 0].
  tiling.z = std::fmod(-(speed * tiling.x * time().now()), 1.0f);
  tiling.w = 0.0f;
  material->properties().setColour(key, tiling);
}

}  // namespace game::zeltra
