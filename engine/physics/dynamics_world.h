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

 private:
  btAlignedObjectArray<btRigidBody*> continuous_;
};

}  // namespace engine
