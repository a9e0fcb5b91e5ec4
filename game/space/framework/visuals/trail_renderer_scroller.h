#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game::zeltra {

// Scrolls an engine trail's texture with the speed of the ship's body, so the flame seems to stream
// faster as the ship speeds up. The texture's tiling and offset live in the material's colour property
// "<textureKey>_ST" as (scale x, scale y, offset x, offset y).
class TrailRendererScroller : public engine::ComponentOf<TrailRendererScroller> {
 public:
  static constexpr const char* kTilingSuffix = "_ST";

  engine::Handle<engine::Rigidbody> m_Body;
  engine::Handle<engine::Material> trailMaterial;
  std::string textureKey = "_MainTex";

  engine::Rigidbody* Body() const { return m_Body.get(); }
  void Body(engine::Rigidbody* body) { m_Body = engine::Handle<engine::Rigidbody>(body); }

  void onFrame() override;
};

}  // namespace game::zeltra
