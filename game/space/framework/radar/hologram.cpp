/*
 * Writes shader values to one renderer at a time and, when a hologram is created, gathers the
 * instances through which a HUD controller later sets its scale and colours.
 */
#include "game/space/framework/radar/hologram.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/visuals/own_properties.h"

namespace game::zeltra {

void MaterialInstance::SetFloat(std::string_view name, float value) {
  engine::Renderer* r = renderer_.get();
  if (r == nullptr) return;
  engine::ShaderProperties block = r->propertyBlock();
  block.setFloat(name, value);
  r->setPropertyBlock(std::move(block));
}

void MaterialInstance::SetColor(std::string_view name, engine::Vec4 colour) {
  if (engine::Renderer* r = renderer_.get()) setOwnColour(*r, name, colour);
}

void Hologram::onCreate() {
  materials.clear();
  for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(true)) {
    // One entry is made per material, but each holds just the renderer, so a renderer with three
    // materials gets the same write three times.
    for (std::size_t i = 0; i < r->materials().size(); ++i) materials.emplace_back(*r);
  }
}

}  // namespace game::zeltra
