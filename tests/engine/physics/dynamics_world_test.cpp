#include "engine/physics/dynamics_world.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Bullet's own world and ours, built alike: a floor and a ball thrown at it, behind another ball that
// leaves the world on the way (so the thrown ball takes its place in the list of moving bodies).
template <class World>
struct Rig {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(10, 0.5f, 10)};
  btSphereShape ballShape{0.25f};
  std::unique_ptr<btRigidBody> floor;
  std::unique_ptr<btRigidBody> ball;
  std::unique_ptr<btRigidBody> other;

  struct Throw {
    btScalar damping;
    btScalar ccdThreshold;
    btVector3 spin;
  };
  explicit Rig(const Throw& t) {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor = std::make_unique<btRigidBody>(0, nullptr, &floorShape);
    world.addRigidBody(floor.get());
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    other = std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia);
    other->setWorldTransform(btTransform(btQuaternion(0.4f, 0.1f, 0.2f), btVector3(5, 3, 0)));
    world.addRigidBody(other.get());
    ball = std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia);
    ball->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0.3f), btVector3(0, 3, 0)));
    ball->setLinearVelocity(btVector3(1, -40, 0.5f));
    ball->setAngularVelocity(t.spin);
    ball->setDamping(t.damping, t.damping);
    ball->setCcdMotionThreshold(t.ccdThreshold);
    ball->setCcdSweptSphereRadius(0.2f);
    world.addRigidBody(ball.get());
  }
  void dropOther() {
    world.removeRigidBody(other.get());
    other.reset();
  }
  ~Rig() {
    if (other) world.removeRigidBody(other.get());
    world.removeRigidBody(ball.get());
    world.removeRigidBody(floor.get());
  }
};

std::array<std::uint32_t, 12> bitsOf(const btTransform& t) {
  std::array<std::uint32_t, 12> bits{};
  for (int row = 0; row < 3; ++row)
    std::memcpy(&bits[row * 3], t.getBasis()[row].m_floats, 3 * sizeof(float));
  std::memcpy(&bits[9], t.getOrigin().m_floats, 3 * sizeof(float));
  return bits;
}

// Our world leaves out only work whose result Bullet throws away, or keeps an answer it would only work
// out again, so a body moves to the bit as in Bullet's: damped or not, with continuous motion or
// without, turning or still, and after another body has left the world.
TEST(DynamicsWorldTest, BodiesMoveExactlyAsInBulletsOwnWorld) {
  using Throw = Rig<btDiscreteDynamicsWorld>::Throw;
  for (const Throw& t : {Throw{0, 0, btVector3(0, 0, 0)}, Throw{0.3f, 0, btVector3(0, 0, 0)},
                         Throw{0, 0.01f, btVector3(0, 0, 0)}, Throw{0.1f, 0.01f, btVector3(2, -1, 3)}}) {
    Rig<btDiscreteDynamicsWorld> bullet({t.damping, t.ccdThreshold, t.spin});
    Rig<DynamicsWorld> ours({t.damping, t.ccdThreshold, t.spin});
    for (int step = 0; step < 60; ++step) {
      if (step == 20) {
        bullet.dropOther();
        ours.dropOther();
      }
      bullet.world.stepSimulation(0.02f, 0, 0.02f);
      ours.world.stepSimulation(0.02f, 0, 0.02f);
      const btTransform& a = bullet.ball->getWorldTransform();
      const btTransform& b = ours.ball->getWorldTransform();
      ASSERT_EQ(bitsOf(a), bitsOf(b)) << "damping " << t.damping << ", step " << step;
      ASSERT_EQ(bullet.ball->getLinearVelocity(), ours.ball->getLinearVelocity()) << "step " << step;
    }
    EXPECT_LT(ours.ball->getWorldTransform().getOrigin().y(), 1.0f) << "the ball came down on the floor";
  }
}

}  // namespace
}  // namespace engine
