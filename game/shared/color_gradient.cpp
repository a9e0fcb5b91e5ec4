/*
 * Finds the first key at or after the given time and blends each channel, alpha included, from the
 * key before it.
 */
#include "game/shared/color_gradient.h"

namespace game {

engine::Color ColorGradient::Evaluate(float time) const {
  if (keys.empty()) return engine::kWhite;
  if (time <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    // Keys at 1 and 3 read at 1.5 give 0.5 / 2 = 0.25, a quarter of the way.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
            a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  }
  return keys.back().color;
}

}  // namespace game
