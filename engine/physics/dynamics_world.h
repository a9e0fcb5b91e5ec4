#pragma once

// Private to engine/physics: Bullet's dynamics world with the work it does for nothing left out.

#include <btBulletDynamicsCommon.h>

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

 private:
  btAlignedObjectArray<btRigidBody*> continuous_;
  btAlignedObjectArray<btRigidBody*> still_;
};

}  // namespace engine
