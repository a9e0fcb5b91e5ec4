/*
 * Exchanges materials on the renderers gathered in onCreate; Swap and Revert share one pass that
 * differs only in which side of each item is searched for and which is put in.
 */
#include "game/space/framework/visuals/swap_material.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void SwapMaterial::onCreate() {
  meshRenderers.clear();
  for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>())
    meshRenderers.emplace_back(r);
}

void SwapMaterial::Swap() {
  replace(true);
}

void SwapMaterial::Revert() {
  replace(false);
}

void SwapMaterial::replace(bool forward) {
  for (const auto& handle : meshRenderers) {
    engine::Renderer* renderer = handle.get();
    if (renderer == nullptr) continue;
    std::vector<engine::Handle<engine::Material>> slots = renderer->materials();
    for (engine::Handle<engine::Material>& slot : slots) {
      for (const SwapMaterialItem& item : swapMaterialItems) {
        const engine::Handle<engine::Material>& from = forward ? item.originalMaterial : item.targetMaterial;
        const engine::Handle<engine::Material>& to = forward ? item.targetMaterial : item.originalMaterial;
        if (!slot || !from) continue;
        // This is a substring test, so an item named Hull also takes a slot named Hull_Front, and
        // the slot then holds exactly the item's other material.
        if (slot->name().find(from->name()) != std::string::npos) slot = to;
      }
    }
    renderer->setMaterials(std::move(slots));
  }
}

}  // namespace game::zeltra
