#pragma once

// Private to engine/physics: Bullet's dynamics world with the work it does for nothing left out.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Bullet works out where every moving body goes this step to see whether it needs a predictive
  // contact, which only a body with a continuous-motion threshold can: only those are handed on.
  void createPredictiveContacts(btScalar timeStep) override;
  // Bullet damps every moving body's velocities by powers of (1 - damping) before predicting where it
  // goes; ours are damped by the engine and ask Bullet for none, and a power of 1 changes nothing.
  void predictUnconstraintMotion(btScalar timeStep) override;
  // Bullet's implicit gyroscopic step makes nothing of no spin, at a cost: a body neither turning nor
  // pushed to turn (most rounds in flight) is solved without it.
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  // Bullet's own pass, with each body's turn over the step taken from `turns_` where it can be; a body
  // with a continuous-motion threshold still goes through Bullet's pass, in its place in the order.
  void integrateTransforms(btScalar timeStep) override;
  // Bullet works a kinematic body's velocities out from where it was and where it is, through a
  // quaternion; a body standing still gives the same every step, kept at its place in the world's list.
  void saveKinematicState(btScalar timeStep) override;

 private:
  // Where a body's basis goes in one step depends on that basis, its spin and the step alone, and
  // Bullet works it out through a quaternion and back, twice a step. A round flying straight presents
  // the same three every time, so the last answer is kept at each place in the list of moving bodies.
  // A place may pass to another body when one leaves the world: the answer is only taken when all
  // three match to the bit, so it is the same answer whoever asks.
  struct Turn {
    btMatrix3x3 from;
    btVector3 spin;
    btScalar step = 0;
    btMatrix3x3 to;
    bool known = false;
    // The inverse inertia in the world Bullet last worked out here, and from what. Worked out again from
    // the same basis and local inertia it comes out the same, so while the body still holds it and turns
    // to that basis again it is left as it is.
    btMatrix3x3 tensorBasis;
    btVector3 tensorLocal;
    btMatrix3x3 tensor;
    bool tensorKnown = false;
    bool tensorAtTo = false;  // tensorBasis is `to` to the bit
  };
  // Bullet's `btRigidBody::predictIntegratedTransform`, with the turn kept for place `index`.
  void predict(int index, btRigidBody& body, btScalar timeStep, btTransform& predicted);
  // Bullet's `btRigidBody::proceedToTransform`, with the inertia kept for place `index`; `to` is what
  // predict has just given for that place.
  void proceed(int index, btRigidBody& body, const btTransform& to);

  struct Carried {
    btTransform from;
    btTransform to;
    btScalar step = 0;
    btVector3 linear;
    btVector3 angular;
    bool known = false;
  };

  btAlignedObjectArray<btRigidBody*> continuous_;
  std::vector<Carried> carried_;
  btAlignedObjectArray<btRigidBody*> still_;
  std::vector<Turn> turns_;
};

}  // namespace engine
