/*
 * Reads and writes one renderer's override of a material property, falling back to white when no
 * colour is found.
 */
#include "game/space/framework/visuals/own_properties.h"

namespace game::zeltra {

engine::Vec4 ownColour(const engine::Renderer& renderer, std::string_view property) {
  return renderer.colour(property).value_or(engine::Vec4(1.0f));
}

void setOwnColour(engine::Renderer& renderer, std::string_view property, engine::Vec4 colour) {
  // The whole block is copied, changed and put back, so other overrides it holds are kept.
  engine::ShaderProperties block = renderer.propertyBlock();
  block.setColour(property, colour);
  renderer.setPropertyBlock(std::move(block));
}

void setOwnAlpha(engine::Renderer& renderer, std::string_view property, float alpha) {
  engine::Vec4 colour = ownColour(renderer, property);
  colour.a = alpha;
  setOwnColour(renderer, property, colour);
}

}  // namespace game::zeltra
