#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/space/framework/radar/trackable_tree.h"

namespace game::zeltra {

// A renderer's own copy of its material's properties: what is written here changes that renderer
// alone, never the material the model shares with other copies.
class MaterialInstance {
 public:
  explicit MaterialInstance(engine::Renderer& renderer) : renderer_(&renderer) {}

  engine::Renderer* Renderer() const { return renderer_.get(); }
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, engine::Vec4 colour);

 private:
  engine::Handle<engine::Renderer> renderer_;
};

// The small model of a radar target that the HUD shows. Its bounds (set in the scene) size it; its
// materials take the HUD's scale and colours ("_Scale", "_RimColor", "_OutlineColor").
class Hologram : public engine::ComponentOf<Hologram> {
 public:
  TrackingBounds bounds;
  std::vector<MaterialInstance> materials;  // one per material of every renderer below, at creation

  void onCreate() override;
};

}  // namespace game::zeltra
