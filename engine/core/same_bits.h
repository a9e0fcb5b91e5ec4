#pragma once

// Values compared bit for bit, for answers kept while what they were worked out from stays the same:
// -0 is not 0 here, and a NaN is the same as itself.

#include <bit>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

inline bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline bool sameBits(Vec3 a, Vec3 b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

}  // namespace engine
