#include "engine/physics/dynamics_world.h"

namespace engine {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  continuous_.resize(0);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getCcdSquareMotionThreshold() != 0) {
      continuous_.push_back(body);
    } else {
      body->setHitFraction(1);  // all Bullet's pass does with such a body
    }
  }
  if (continuous_.size() > 0) createPredictiveContactsInternal(&continuous_[0], continuous_.size(), timeStep);
}

}  // namespace engine
