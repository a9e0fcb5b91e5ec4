#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::zeltra {

// a and b are taken as equal when they differ by less than a millionth of the larger, or by less than a
// few of the smallest floats near zero.
inline bool approximately(float a, float b) {
  const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

}  // namespace game::zeltra
