#include "engine/physics/internal/dynamics_world.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

namespace engine {
namespace {

// Bullet's own world and ours, built alike: a floor and a ball thrown at it, behind another ball that
// leaves the world on the way (so the thrown ball takes its place in the list of moving bodies), and a
// kinematic carrier off to the side; a static wall and a watching static sensor (not bodies) between
// them in the world's order, and a third ball that the thrown one lands beside and strikes (one island);
// and, when asked for, a round flying through them all that touches nothing (in Bullet's world a body
// that pairs with nothing, in ours one that the broadphase does not hold).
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
  std::unique_ptr<btRigidBody> carrier;  // kinematic: moved by hand, its velocities worked out by Bullet
  btCollisionObject wall;
  btCollisionObject sensor;
  std::unique_ptr<btRigidBody> buddy;
  std::unique_ptr<btRigidBody> round;

  struct Throw {
    btScalar damping;
    btScalar ccdThreshold;
    btVector3 spin;
    bool round = false;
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
    wall.setCollisionShape(&floorShape);
    wall.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-12, 0, 0)));
    wall.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    wall.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&wall);
    sensor.setCollisionShape(&ballShape);
    sensor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.1f, 1.5f, 0)));
    sensor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    sensor.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&sensor);
    buddy = std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia);
    buddy->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0.75f, 0)));
    world.addRigidBody(buddy.get());
    carrier = std::make_unique<btRigidBody>(0, nullptr, &floorShape);
    carrier->setCollisionFlags(carrier->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    carrier->setActivationState(DISABLE_DEACTIVATION);
    carrier->setWorldTransform(btTransform(btQuaternion(0.2f, 0, 0), btVector3(30, 0, 0)));
    world.addRigidBody(carrier.get());
    if (t.round) {
      round = std::make_unique<btRigidBody>(0.05f, nullptr, &ballShape, inertia * 0.05f);
      round->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-2, 0.5f, 0)));
      round->setLinearVelocity(btVector3(20, 0.5f, 0));
      round->setFlags(round->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      if constexpr (std::is_same_v<World, DynamicsWorld>) {
        world.addRigidBodyOutsideBroadphase(round.get());
      } else {
        world.addRigidBody(round.get(), btBroadphaseProxy::DefaultFilter, 0);
      }
    }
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
    world.removeRigidBody(carrier.get());
    if (round) world.removeRigidBody(round.get());
    if (other) world.removeRigidBody(other.get());
    world.removeRigidBody(ball.get());
    world.removeRigidBody(buddy.get());
    world.removeCollisionObject(&sensor);
    world.removeCollisionObject(&wall);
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
// without, turning or still, after another body has left the world, and with a round in flight that
// the broadphase does not hold.
TEST(DynamicsWorldTest, BodiesMoveExactlyAsInBulletsOwnWorld) {
  using Throw = Rig<btDiscreteDynamicsWorld>::Throw;
  for (const Throw& t : {Throw{0, 0, btVector3(0, 0, 0)}, Throw{0.3f, 0, btVector3(0, 0, 0)},
                         Throw{0, 0.01f, btVector3(0, 0, 0)}, Throw{0.1f, 0.01f, btVector3(2, -1, 3)},
                         Throw{0.1f, 0.01f, btVector3(2, -1, 3), true}}) {
    Rig<btDiscreteDynamicsWorld> bullet(t);
    Rig<DynamicsWorld> ours({t.damping, t.ccdThreshold, t.spin, t.round});
    for (int step = 0; step < 60; ++step) {
      if (step == 20) {
        bullet.dropOther();
        ours.dropOther();
      }
      // The carrier stands still, then turns and moves for a while, then stands again.
      if (step >= 10 && step < 30) {
        for (auto* carrier : {bullet.carrier.get(), ours.carrier.get()}) {
          btTransform moved = carrier->getWorldTransform();
          moved.setOrigin(moved.getOrigin() + btVector3(0.1f, 0, 0.05f));
          moved.setRotation(moved.getRotation() * btQuaternion(btVector3(0, 1, 0), 0.03f));
          carrier->setWorldTransform(moved);
        }
      }
      bullet.world.stepSimulation(0.02f, 0, 0.02f);
      ours.world.stepSimulation(0.02f, 0, 0.02f);
      const btTransform& a = bullet.ball->getWorldTransform();
      const btTransform& b = ours.ball->getWorldTransform();
      ASSERT_EQ(bitsOf(a), bitsOf(b)) << "damping " << t.damping << ", step " << step;
      ASSERT_EQ(bitsOf(btTransform(bullet.ball->getInvInertiaTensorWorld())),
                bitsOf(btTransform(ours.ball->getInvInertiaTensorWorld())))
          << "step " << step;
      ASSERT_EQ(bullet.ball->getLinearVelocity(), ours.ball->getLinearVelocity()) << "step " << step;
      const btRigidBody& carried = *bullet.carrier;
      const btRigidBody& ourCarried = *ours.carrier;
      ASSERT_EQ(bitsOf(btTransform(btMatrix3x3::getIdentity(), carried.getLinearVelocity())),
                bitsOf(btTransform(btMatrix3x3::getIdentity(), ourCarried.getLinearVelocity())))
          << "step " << step;
      ASSERT_EQ(bitsOf(btTransform(btMatrix3x3::getIdentity(), carried.getAngularVelocity())),
                bitsOf(btTransform(btMatrix3x3::getIdentity(), ourCarried.getAngularVelocity())))
          << "step " << step;
      ASSERT_EQ(bitsOf(carried.getInterpolationWorldTransform()),
                bitsOf(ourCarried.getInterpolationWorldTransform()))
          << "step " << step;
      ASSERT_EQ(bitsOf(bullet.buddy->getWorldTransform()), bitsOf(ours.buddy->getWorldTransform()))
          << "step " << step;
      if (t.round) {
        ASSERT_EQ(bitsOf(bullet.round->getWorldTransform()), bitsOf(ours.round->getWorldTransform()))
            << "step " << step;
      }
      // What the islands leave on every object, the static ones included.
      const btCollisionObjectArray& theirs = bullet.world.getCollisionObjectArray();
      const btCollisionObjectArray& mine = ours.world.getCollisionObjectArray();
      ASSERT_EQ(theirs.size(), mine.size());
      // A round the broadphase holds changes the order its pairs are found in, and so which object's
      // place names an island: with one, the islands are the same groups under other names.
      std::map<int, int> named;
      std::map<int, int> namedBack;
      for (int i = 0; i < theirs.size(); ++i) {
        if (t.round) {
          const int tag = theirs[i]->getIslandTag();
          const int myTag = mine[i]->getIslandTag();
          ASSERT_EQ(tag < 0, myTag < 0) << "object " << i << ", step " << step;
          ASSERT_EQ(named.emplace(tag, myTag).first->second, myTag) << "object " << i << ", step " << step;
          ASSERT_EQ(namedBack.emplace(myTag, tag).first->second, tag) << "object " << i << ", step " << step;
        } else {
          ASSERT_EQ(theirs[i]->getIslandTag(), mine[i]->getIslandTag())
              << "object " << i << ", step " << step;
        }
        ASSERT_EQ(theirs[i]->getCompanionId(), mine[i]->getCompanionId())
            << "object " << i << ", step " << step;
        ASSERT_EQ(theirs[i]->getActivationState(), mine[i]->getActivationState())
            << "object " << i << ", step " << step;
        ASSERT_EQ(theirs[i]->getHitFraction(), mine[i]->getHitFraction())
            << "object " << i << ", step " << step;
        if (t.round && mine[i] == ours.round.get()) {
          ASSERT_EQ(mine[i]->getBroadphaseHandle(), nullptr);
          continue;
        }
        const btBroadphaseProxy& theirBounds = *theirs[i]->getBroadphaseHandle();
        const btBroadphaseProxy& myBounds = *mine[i]->getBroadphaseHandle();
        ASSERT_EQ(theirBounds.m_aabbMin, myBounds.m_aabbMin) << "object " << i << ", step " << step;
        ASSERT_EQ(theirBounds.m_aabbMax, myBounds.m_aabbMax) << "object " << i << ", step " << step;
      }
      ASSERT_EQ(bullet.world.getPairCache()->getNumOverlappingPairs(),
                ours.world.getPairCache()->getNumOverlappingPairs())
          << "step " << step;
      ASSERT_TRUE(ours.world.restingLeftOutStillRest()) << "step " << step;
    }
    EXPECT_LT(ours.ball->getWorldTransform().getOrigin().y(), 1.0f) << "the ball came down on the floor";
    EXPECT_NE(ours.buddy->getWorldTransform().getOrigin(), btVector3(0.3f, 0.75f, 0))
        << "the ball struck its buddy";
    if (t.round) {
      EXPECT_GT(ours.round->getWorldTransform().getOrigin().x(), 20.0f) << "the round flew through them all";
    }
  }
}

}  // namespace
}  // namespace engine
