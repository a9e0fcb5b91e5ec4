#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace game::zeltra {

// A renderer's own colour for a material property: what its override block holds, else its material's,
// else white. Writing one goes to the block, so the shared material stays as it is, as a private copy of
// the material would.
engine::Vec4 ownColour(const engine::Renderer& renderer, std::string_view property);
void setOwnColour(engine::Renderer& renderer, std::string_view property, engine::Vec4 colour);
// The same colour with another alpha.
void setOwnAlpha(engine::Renderer& renderer, std::string_view property, float alpha);

}  // namespace game::zeltra
