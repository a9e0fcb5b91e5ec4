#include "engine/physics/internal/dynamics_world.h"

#include "engine/physics/internal/same_bits.h"

namespace engine {

void DynamicsWorld::predict(int index, btRigidBody& body, btScalar timeStep, btTransform& predicted) {
  Turn& turn = turns_[index];
  const btTransform& now = body.getWorldTransform();
  const btVector3& spin = body.getAngularVelocity();
  if (turn.known && turn.step == timeStep && sameBits(turn.spin, spin) &&
      sameBits(turn.from, now.getBasis())) {
    predicted.setOrigin(now.getOrigin() + body.getLinearVelocity() * timeStep);
    predicted.setBasis(turn.to);
    return;
  }
  const btMatrix3x3 from = now.getBasis();
  body.predictIntegratedTransform(timeStep, predicted);
  turn.from = from;
  turn.spin = spin;
  turn.step = timeStep;
  turn.to = predicted.getBasis();
  turn.known = true;
  turn.tensorAtTo = turn.tensorKnown && sameBits(turn.tensorBasis, turn.to);
}

void DynamicsWorld::proceed(int index, btRigidBody& body, const btTransform& to) {
  Turn& turn = turns_[index];
  // `to` turns the body to `turn.to`, as predict just said.
  if (turn.tensorAtTo && sameBits(turn.tensorLocal, body.getInvInertiaDiagLocal()) &&
      sameBits(turn.tensor, body.getInvInertiaTensorWorld())) {
    // Bullet's step for a moving body that is not kinematic, but for the inertia, which would come
    // out as it is.
    body.setInterpolationWorldTransform(to);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.setWorldTransform(to);
    return;
  }
  body.proceedToTransform(to);
  turn.tensorBasis = to.getBasis();
  turn.tensorLocal = body.getInvInertiaDiagLocal();
  turn.tensor = body.getInvInertiaTensorWorld();
  turn.tensorKnown = true;
  turn.tensorAtTo = true;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  carried_.resize(m_collisionObjects.size());
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (body == nullptr || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
      continue;
    Carried& c = carried_[i];
    if (timeStep == 0 || body->getMotionState() != nullptr) {
      // No step to work velocities out over, or a place read from the motion state first.
      body->saveKinematicState(timeStep);
      c.known = false;
      continue;
    }
    if (!c.known || c.step != timeStep || !sameBits(c.from, body->getInterpolationWorldTransform()) ||
        !sameBits(c.to, body->getWorldTransform())) {
      c.from = body->getInterpolationWorldTransform();
      c.to = body->getWorldTransform();
      c.step = timeStep;
      body->saveKinematicState(timeStep);
      c.linear = body->getLinearVelocity();
      c.angular = body->getAngularVelocity();
      c.known = true;
      continue;
    }
    // What Bullet's own pass sets, from the same two places and step.
    body->setLinearVelocity(c.linear);
    body->setAngularVelocity(c.angular);
    body->setInterpolationLinearVelocity(c.linear);
    body->setInterpolationAngularVelocity(c.angular);
    body->setInterpolationWorldTransform(body->getWorldTransform());
  }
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
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  turns_.resize(m_nonStaticRigidBodies.size());
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0) {
      integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
      continue;
    }
    body->setHitFraction(1);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    predict(i, *body, timeStep, predicted);
    proceed(i, *body, predicted);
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
  for (int i = 0; i < still_.size(); ++i) {
    still_[i]->setFlags(still_[i]->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }
}

}  // namespace engine
