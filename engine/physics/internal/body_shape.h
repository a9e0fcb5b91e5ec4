#pragma once

// Private to engine/physics: the compound shape a body is made of.

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's compound shape, bounded faster where it can be to the same bit. Bullet bounds a compound by
// turning its local box into the world box's half-size (a sum over the basis) about the turned centre,
// twice a step for a moving body; a body whose local box is centred on it (a round's one sphere, most
// bodies) has its half-size kept for the basis it was worked out for, and only the centre moves.
class BodyShape final : public btCompoundShape {
 public:
  using btCompoundShape::btCompoundShape;

  void getAabb(const btTransform& pose, btVector3& low, btVector3& high) const override;

 private:
  // The half-size of the world box for `basis`, worked out by Bullet about a centre at the origin, and
  // what it was worked out from.
  mutable btMatrix3x3 basis_;
  mutable btVector3 localLow_;
  mutable btVector3 localHigh_;
  mutable btScalar margin_ = 0;
  mutable int children_ = -1;
  mutable btVector3 halfSize_;
  mutable bool centred_ = false;
};

}  // namespace engine
