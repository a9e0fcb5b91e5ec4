/*
 * Writes a colour or an alpha to the renderer's own override under colorKey; an empty renderer
 * handle makes either call do nothing.
 */
#include "game/space/framework/visuals/animated_renderer.h"

#include "game/space/framework/visuals/own_properties.h"

namespace game::zeltra {

void AnimatedRenderer::SetColor(engine::Vec4 color) {
  if (engine::Renderer* r = renderer.get()) setOwnColour(*r, colorKey, color);
}

void AnimatedRenderer::SetAlpha(float alpha) {
  if (engine::Renderer* r = renderer.get()) setOwnAlpha(*r, colorKey, alpha);
}

}  // namespace game::zeltra
