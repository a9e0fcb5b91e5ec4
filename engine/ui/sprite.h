#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/ui/color.h"

namespace engine {

// How the window draws a picture the package does not bring: by default a card in its path's colour with
// its name written on it; content may give it a card of its own instead, one that writes no name (a state
// picture under a button's caption, say).
struct SpriteCard {
  Color fill = kWhite;
  Color frame = kBlack;
  int frameWidth = 3;  // in pixels of the 128 x 64 card
};

// A picture for UI images, by resource path: the texture it is cut from and its size in pixels.
class Sprite : public Resource {
 public:
  static constexpr const char* kResourceKind = "sprite";

  Sprite() = default;
  Sprite(std::string texturePath, Vec2 pixelSize) : texture(std::move(texturePath)), size(pixelSize) {}

  std::string texture;
  Vec2 size{0.0f};
  std::optional<SpriteCard> card;
};

}  // namespace engine
