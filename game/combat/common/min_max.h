#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/ui/color.h"

namespace game {

// A range picked by a ratio; ratios outside 0..1 give the nearer end.
template <class T>
struct MinMax {
  T min{};
  T max{};
  T GetValueFromRatio(float ratio) const {
    const float c = std::clamp(ratio, 0.0f, 1.0f);
    return min + (max - min) * c;
  }
};

using MinMaxFloat = MinMax<float>;
using MinMaxVector3 = MinMax<engine::Vec3>;

struct MinMaxColor {
  engine::Color min;
  engine::Color max;
  engine::Color GetValueFromRatio(float ratio) const {
    const float c = std::clamp(ratio, 0.0f, 1.0f);
    return {min.r + (max.r - min.r) * c, min.g + (max.g - min.g) * c, min.b + (max.b - min.b) * c,
            min.a + (max.a - min.a) * c};
  }
};

}  // namespace game
