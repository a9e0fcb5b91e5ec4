#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/color.h"

namespace game {

// Colour keys sorted by time, blended in straight lines; before the first key and after the last it
// holds the end colour. A gradient without keys reads white, as an untouched one does in the editor.
struct ColorGradient {
  struct Key {
    float time;
    engine::Color color;
  };
  std::vector<Key> keys;

  engine::Color Evaluate(float time) const;
};

inline engine::Vec4 toVec4(engine::Color c) {
  return {c.r, c.g, c.b, c.a};
}
inline engine::Color toColor(engine::Vec4 v) {
  return {v.r, v.g, v.b, v.a};
}

}  // namespace game
