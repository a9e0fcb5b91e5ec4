#include "engine/physics/internal/body_shape.h"

#include <cstring>

#include "engine/physics/internal/same_bits.h"

namespace engine {

namespace {

bool positive(const btVector3& v) {
  return v.x() > 0 && v.y() > 0 && v.z() > 0;  // and so neither zero nor NaN
}

}  // namespace

void BodyShape::getAabb(const btTransform& pose, btVector3& low, btVector3& high) const {
  const btScalar margin = getMargin();
  if (children_ != m_children.size() || std::memcmp(&margin_, &margin, sizeof margin) != 0 ||
      !sameBits(localLow_, m_localAabbMin) || !sameBits(localHigh_, m_localAabbMax) ||
      !sameBits(basis_, pose.getBasis())) {
    children_ = m_children.size();
    margin_ = margin;
    localLow_ = m_localAabbMin;
    localHigh_ = m_localAabbMax;
    basis_ = pose.getBasis();
    // About the origin Bullet's box is (0 - h, 0 + h): its high corner is the half-size to the bit.
    btVector3 unused;
    btCompoundShape::getAabb(btTransform(pose.getBasis()), unused, halfSize_);
    const btVector3 centre = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
    centred_ = (m_children.size() == 0 || (centre.x() == 0 && centre.y() == 0 && centre.z() == 0)) &&
               positive(halfSize_);
  }
  if (!centred_) {
    btCompoundShape::getAabb(pose, low, high);
    return;
  }
  // A centre at the origin turns to nothing: Bullet's turned centre is the pose's origin (to the sign
  // of a zero, which a nonzero half-size makes no difference to).
  low = pose.getOrigin() - halfSize_;
  high = pose.getOrigin() + halfSize_;
}

}  // namespace engine
