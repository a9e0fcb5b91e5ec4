#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace game::zeltra {

// A renderer and the name of its colour property, which beams set and fade.
class AnimatedRenderer {
 public:
  engine::Handle<engine::Renderer> renderer;
  std::string colorKey = "_Color";

  AnimatedRenderer() = default;
  explicit AnimatedRenderer(engine::Handle<engine::Renderer> animated, std::string key = "_Color")
      : renderer(std::move(animated)), colorKey(std::move(key)) {}

  void SetColor(engine::Vec4 color);
  // Red, green and blue as they are.
  void SetAlpha(float alpha);
};

}  // namespace game::zeltra
