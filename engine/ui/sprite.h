#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace engine {

// A picture for UI images, by resource path: the texture it is cut from and its size in pixels.
class Sprite : public Resource {
 public:
  static constexpr const char* kResourceKind = "sprite";

  Sprite() = default;
  Sprite(std::string texturePath, Vec2 pixelSize) : texture(std::move(texturePath)), size(pixelSize) {}

  std::string texture;
  Vec2 size{0.0f};
};

}  // namespace engine
