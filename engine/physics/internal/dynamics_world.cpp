#include "engine/physics/internal/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

#include "engine/physics/internal/same_bits.h"

namespace engine {

// Bullet's islands, worked out over the objects that are neither static colliders at rest nor loose bodies:
// Bullet walks every object of the world twice a step to give each its island (a static or kinematic one
// none) and, to those that are neither static nor kinematic, their places in its union of islands, in the
// world's order. The static objects left out stay so, and were given at listing what those walks would
// give them; a loose body, an island of its own, is given what its island would do in solveLoose.
class DynamicsWorld::Islands : public btSimulationIslandManager {
 public:
  explicit Islands(DynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
    world_.list();
    int index = 0;
    for (const Listed& listed : world_.mayWake_) {
      btCollisionObject& object = *listed.object;
      if (!object.isStaticOrKinematicObject()) object.setIslandTag(index++);
      object.setCompanionId(-1);
      object.setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, collisionWorld);
  }

  void storeIslandActivationState(btCollisionWorld* /*collisionWorld*/) override {
    int index = 0;
    for (const Listed& listed : world_.mayWake_) {
      btCollisionObject& object = *listed.object;
      if (!object.isStaticOrKinematicObject()) {
        object.setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = listed.place;
        object.setCompanionId(-1);
        ++index;
      } else {
        object.setIslandTag(-1);
        object.setCompanionId(-2);
      }
    }
  }

 private:
  DynamicsWorld& world_;
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // Bullet's own island manager replaced by ours, made and freed as Bullet makes and frees its own.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
  m_ownsIslandManager = true;
}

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

namespace {
// A static collider that rests: nothing in a step wakes it (Bullet wakes only what it is asked to, and a
// static object only when forced), so its bounds stay as they were added.
bool restingStatic(const btCollisionObject& object) {
  return object.isStaticObject() && !object.isKinematicObject() &&
         object.getActivationState() == ISLAND_SLEEPING;
}
}  // namespace

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  listed_ = false;
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  listed_ = false;
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  listed_ = false;
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::addRigidBodyOutsideBroadphase(btRigidBody* body) {
  listed_ = false;
  // btDiscreteDynamicsWorld::addRigidBody and btCollisionWorld::addCollisionObject, but for the proxy.
  if (!body->isStaticOrKinematicObject() && (body->getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0)
    body->setGravity(m_gravity);
  if (body->getCollisionShape() == nullptr) return;
  if (!body->isStaticObject()) {
    m_nonStaticRigidBodies.push_back(body);
  } else {
    body->setActivationState(ISLAND_SLEEPING);
  }
  body->setWorldArrayIndex(m_collisionObjects.size());
  m_collisionObjects.push_back(body);
}

void DynamicsWorld::updateSingleAabb(btCollisionObject* object) {
  if (object->getBroadphaseHandle() != nullptr) btDiscreteDynamicsWorld::updateSingleAabb(object);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  listed_ = false;
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  listed_ = false;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

bool DynamicsWorld::loose(const btCollisionObject& object) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  // A body with a continuous-motion threshold sweeps for predictive contacts, which join islands.
  return body != nullptr && object.getBroadphaseHandle() == nullptr && !object.isStaticOrKinematicObject() &&
         body->getCcdSquareMotionThreshold() == 0;
}

void DynamicsWorld::list() {
  if (listed_) {
    // What makes a body loose can change without it leaving the world (a constraint, a threshold).
    for (const Listed& listed : loose_) {
      if (!loose(*listed.object) || getNumConstraints() != 0) listed_ = false;
    }
    if (listed_) return;
  }
  mayWake_.clear();
  kinematic_.clear();
  loose_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (restingStatic(*object)) {
      object->setIslandTag(-1);
      object->setCompanionId(-2);
      object->setHitFraction(1);
    } else if (getNumConstraints() == 0 && loose(*object)) {
      loose_.push_back({object, i});
    } else {
      mayWake_.push_back({object, i});
    }
    btRigidBody* body = btRigidBody::upcast(object);
    if (body != nullptr && body->isKinematicObject()) kinematic_.push_back(body);
  }
  listed_ = true;
}

bool DynamicsWorld::restingLeftOutStillRest() const {
  if (!listed_) return true;
  std::size_t listed = 0;
  std::size_t looseSeen = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    const btCollisionObject* object = m_collisionObjects[i];
    if (listed < mayWake_.size() && mayWake_[listed].object == object) {
      if (mayWake_[listed].place != i) return false;
      ++listed;
    } else if (looseSeen < loose_.size() && loose_[looseSeen].object == object) {
      if (loose_[looseSeen].place != i || !loose(*object) || getNumConstraints() != 0) return false;
      ++looseSeen;
    } else if (!restingStatic(*object) || object->getIslandTag() != -1 || object->getCompanionId() != -2 ||
               object->getHitFraction() != 1) {
      return false;
    }
  }
  return listed == mayWake_.size() && looseSeen == loose_.size();
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    // Bullet's own walk over every object, but for those the broadphase does not hold.
    for (int i = 0; i < m_collisionObjects.size(); ++i) updateSingleAabb(m_collisionObjects[i]);
    return;
  }
  list();
  for (const Listed& listed : mayWake_) {
    if (listed.object->isActive()) updateSingleAabb(listed.object);
  }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // The kinematic bodies in the world's order; the answers are kept by place in that list.
  list();
  carried_.resize(kinematic_.size());
  for (std::size_t i = 0; i < kinematic_.size(); ++i) {
    btRigidBody* body = kinematic_[i];
    if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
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
  solveLoose(solverInfo);
}

void DynamicsWorld::solveLoose(const btContactSolverInfo& info) {
  const btScalar step = info.m_timeStep;
  for (const Listed& listed : loose_) {
    btRigidBody& body = *btRigidBody::upcast(listed.object);
    // Bullet's islands: an island all of whose bodies are neither awake nor kept from sleeping sleeps,
    // and a sleeping island is not solved.
    const int state = body.getActivationState();
    if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION) body.setActivationState(ISLAND_SLEEPING);
    if (!body.isActive()) continue;
    // Bullet's solver body, made from the body, solved with nothing and written back (the sums with the
    // solver's zero corrections are kept: they turn a velocity's -0 into 0 as Bullet's do).
    const btTransform pose = body.getWorldTransform();
    btVector3 linear = body.getLinearVelocity();
    btVector3 angular = body.getAngularVelocity();
    const btVector3 push = body.getTotalForce() * body.getInvMass() * step;
    btVector3 turn = body.getTotalTorque() * body.getInvInertiaTensorWorld() * step;
    if (body.getInvMass() != 0) {
      const int flags = body.getFlags();
      if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) != 0) {
        turn -= body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                body.getInvInertiaTensorWorld() * step;
      }
      if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) != 0)
        turn += body.computeGyroscopicImpulseImplicit_World(step);
      // As in solveConstraints: the implicit step makes nothing of no spin.
      if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) != 0 &&
          !(angular.isZero() && body.getTotalTorque().isZero()))
        turn += body.computeGyroscopicImpulseImplicit_Body(step);
    }
    linear += btVector3(0, 0, 0);
    angular += btVector3(0, 0, 0);
    body.setLinearVelocity(linear + push);
    body.setAngularVelocity(angular + turn);
    body.setWorldTransform(pose);
    body.setCompanionId(-1);
  }
}

}  // namespace engine
