#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game::zeltra {

struct SwapMaterialItem {
  engine::Handle<engine::Material> originalMaterial;
  engine::Handle<engine::Material> targetMaterial;
};

// Swaps materials on every mesh under it by name (a damaged hull, a lit cockpit) and back. A slot whose
// material's name contains an item's name takes that item's other material; the items are tried in list
// order, each on what the ones before it left.
class SwapMaterial : public engine::ComponentOf<SwapMaterial> {
 public:
  std::vector<SwapMaterialItem> swapMaterialItems;
  std::vector<engine::Handle<engine::Renderer>> meshRenderers;  // collected at the creation step

  void onCreate() override;
  virtual void Swap();
  virtual void Revert();

 private:
  void replace(bool forward);
};

}  // namespace game::zeltra
