#pragma once

// Private to engine/physics: Bullet's dynamics world with the work it does for nothing left out.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

  // Every way in and out of the world, so that the lists below are made again after a change.
  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  // A body with nothing to touch (no collider: a round in flight) is in no pair and no query finds it,
  // yet Bullet's broadphase would hold it, and every ray, sweep and moving bound would walk past it: it
  // is added as Bullet adds a body, at the same place in the world's lists, but with no broadphase entry.
  void addRigidBodyOutsideBroadphase(btRigidBody* body);
  // Bullet's refresh of one object's bounds, for an object the broadphase holds; nothing for one it does
  // not, which has no bounds to keep.
  void updateSingleAabb(btCollisionObject* object);
  // Bullet refreshes the bounds of every object awake: a resting static collider, which nothing wakes,
  // is left out of the walk, which goes over the others in the world's order as Bullet's does.
  void updateAabbs() override;
  // Whether every object left out of that walk, and of the islands' walks, still rests as it was left
  // (the engine's check of what it keeps).
  bool restingLeftOutStillRest() const;

 protected:
  // Bullet works out where every moving body goes this step to see whether it needs a predictive
  // contact, which only a body with a continuous-motion threshold can: only those are handed on.
  void createPredictiveContacts(btScalar timeStep) override;
  // Bullet damps every moving body's velocities by powers of (1 - damping) before predicting where it
  // goes; ours are damped by the engine and ask Bullet for none, and a power of 1 changes nothing.
  void predictUnconstraintMotion(btScalar timeStep) override;
  // Bullet's implicit gyroscopic step makes nothing of no spin, at a cost: a body neither turning nor
  // pushed to turn (most rounds in flight) is solved without it. A loose body (below) is given here what
  // Bullet's islands and solver would give it.
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  // Bullet's own pass, with each body's turn over the step taken from `turns_` where it can be; a body
  // with a continuous-motion threshold still goes through Bullet's pass, in its place in the order.
  void integrateTransforms(btScalar timeStep) override;
  // Bullet works a kinematic body's velocities out from where it was and where it is, through a
  // quaternion; a body standing still gives the same every step, kept at its place in the world's list.
  void saveKinematicState(btScalar timeStep) override;

 private:
  class Islands;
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

  // Made again after an object comes or goes: the objects that are not static colliders at rest, with
  // their places in the world's order, and the kinematic bodies. A static collider at rest is given, as
  // it is listed, what Bullet's islands would give it every step (no island, no solver body, a whole
  // step); nothing in a step changes that again.
  void list();
  bool listed_ = false;
  struct Listed {
    btCollisionObject* object;
    int place;
  };
  std::vector<Listed> mayWake_;
  std::vector<btRigidBody*> kinematic_;
  // The moving bodies the broadphase does not hold (rounds in flight), while no constraint joins bodies:
  // nothing touches them, so each is an island of its own, which Bullet would sort in with the others,
  // hand to the solver and write back, for nothing but what `solveLoose` does. They stay in the world's
  // lists at their places, so that every other object keeps its place and its island's order; they are
  // left out of the islands' walks.
  static bool loose(const btCollisionObject& object);
  std::vector<Listed> loose_;
  // What Bullet's islands and solver do to a loose body: one alone in its island falls asleep when it
  // is ready to, and the solver, with nothing to solve, adds the step's push of its forces, torques and
  // spin to its velocities.
  void solveLoose(const btContactSolverInfo& info);

  btAlignedObjectArray<btRigidBody*> continuous_;
  std::vector<Carried> carried_;
  btAlignedObjectArray<btRigidBody*> still_;
  std::vector<Turn> turns_;
};

}  // namespace engine
