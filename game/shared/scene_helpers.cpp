/*
 * Swaps a renderer's material, given the renderer itself or the object carrying it, and does
 * nothing when either the renderer or the material is missing.
 */
#include "game/shared/scene_helpers.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

void setMaterial(const engine::Handle<engine::Renderer>& renderer, const MaterialRef& material) {
  if (auto* r = renderer.get(); r != nullptr && material) r->setMaterial(material);
}

void setMaterial(const ObjectRef& o, const MaterialRef& material) {
  if (auto* object = o.get()) {
    if (auto* r = object->getComponent<engine::Renderer>(); r != nullptr && material)
      r->setMaterial(material);
  }
}

}  // namespace game
