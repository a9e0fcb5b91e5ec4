#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite_drawing.h"

namespace engine {

// A picture for UI images, by resource path: the texture it is cut from and its size in pixels. There are
// no image files: the window draws the drawing the content gave the sprite, or a plain card in a colour
// of its path's own where it gave none (never the path's words, which are no player's business).
class Sprite : public Resource {
 public:
  static constexpr const char* kResourceKind = "sprite";

  Sprite() = default;
  Sprite(std::string texturePath, Vec2 pixelSize) : texture(std::move(texturePath)), size(pixelSize) {}

  std::string texture;
  Vec2 size{0.0f};
  std::optional<SpriteDrawing> drawing;
};

}  // namespace engine
