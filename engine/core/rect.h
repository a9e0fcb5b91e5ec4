#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle, y up. `contains` takes the lower and left edges in and leaves the upper and
// right ones out, so neighbouring rectangles never both claim a point.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  bool overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  Rect scaled(float factor) const { return Rect{min * factor, max * factor}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
