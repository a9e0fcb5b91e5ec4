/*
 * Replaces passes of Bullet's step with ones that skip work whose result is already known. The
 * prediction and integration passes share turns_, which keeps for each place in the non-static
 * body list the last turned basis and the inputs it came from. Bodies with a continuous-motion
 * threshold still go through Bullet's own code.
 */
#include "engine/physics/dynamics_world.h"

#include "engine/physics/same_bits.h"

namespace engine {

void DynamicsWorld::predict(int index, btRigidBody& body, btScalar timeStep, btTransform& predicted) {
  Turn& turn = turns_[index];
  const btTransform& now = body.getWorldTransform();
  const btVector3& spin = body.getAngularVelocity();
  // The inputs are compared to the bit, so a kept basis is the one Bullet would work out again.
  // The body itself is not compared: a place taken over by another body is reused only if its
  // inputs match.
  if (turn.known && turn.step == timeStep && sameBits(turn.spin, spin) &&
      sameBits(turn.from, now.getBasis())) {
    // The origin is not kept, since it depends on the position and linear velocity, which the
    // comparison leaves out.
    predicted.setOrigin(now.getOrigin() + body.getLinearVelocity() * timeStep);
    predicted.setBasis(turn.to);
    return;
  }
  const btMatrix3x3 from = now.getBasis();
  body.predictIntegratedTransform(timeStep, predicted);
  turn = Turn{from, spin, timeStep, predicted.getBasis(), true};
}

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
  // The check also guards &continuous_[0], which needs at least one element.
  if (continuous_.size() > 0) createPredictiveContactsInternal(&continuous_[0], continuous_.size(), timeStep);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  turns_.resize(m_nonStaticRigidBodies.size());
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(timeStep);
    predict(i, *body, timeStep, body->getInterpolationWorldTransform());
  }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
  // With this setting Bullet's pass also applies restitution to the predictive contacts, so the
  // whole pass is left to Bullet.
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  turns_.resize(m_nonStaticRigidBodies.size());
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    // Such a body may have to stop short of its predicted place, so Bullet sweeps it, one body per
    // call.
    if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0) {
      integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
      continue;
    }
    body->setHitFraction(1);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    predict(i, *body, timeStep, predicted);
    body->proceedToTransform(predicted);
  }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  still_.resize(0);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if ((body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) == 0) continue;
    if (!body->getAngularVelocity().isZero() || !body->getTotalTorque().isZero()) continue;
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    still_.push_back(body);
  }
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  // Only bodies that had the flag are listed. Without this they would go on without the gyroscopic
  // step even once they spin.
  for (int i = 0; i < still_.size(); ++i) {
    still_[i]->setFlags(still_[i]->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }
}

}  // namespace engine
