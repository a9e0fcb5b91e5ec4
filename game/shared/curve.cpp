/*
 * Walks the keys in order to the first one not earlier than the given time and interpolates from
 * its predecessor.
 */
#include "game/shared/curve.h"

namespace game {

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      // Keys (0, 10) and (2, 20) read at 0.5 give 10 + 10 * 0.5 / 2 = 12.5.
      return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace game
