#pragma once

// Private to engine/physics: Bullet's vectors and bases compared bit for bit (the three components
// only, not the padding), for answers kept while what they were worked out from stays the same.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstring>

#include "engine/core/same_bits.h"

namespace engine {

inline bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

inline bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  return sameBits(a[0], b[0]) && sameBits(a[1], b[1]) && sameBits(a[2], b[2]);
}

inline bool sameBits(const btTransform& a, const btTransform& b) {
  return sameBits(a.getOrigin(), b.getOrigin()) && sameBits(a.getBasis(), b.getBasis());
}

}  // namespace engine
