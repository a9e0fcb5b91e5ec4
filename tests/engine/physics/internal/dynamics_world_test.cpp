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
// that pairs with nothing, in ours one that the broadphase does not hold): straight, spinning, falling,
// or so slow and so long slow that it soon falls asleep.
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

  enum class Round { None, Straight, Spinning, Falling, Tiring };
  struct Throw {
    btScalar damping;
    btScalar ccdThreshold;
    btVector3 spin;
    Round round = Round::None;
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
    if (t.round != Round::None) {
      round = std::make_unique<btRigidBody>(0.05f, nullptr, &ballShape, inertia * 0.05f);
      round->setWorldTransform(btTransform(btQuaternion(0.3f, 0, 0.1f), btVector3(-2, 0.5f, 0)));
      round->setLinearVelocity(t.round == Round::Tiring ? btVector3(0.01f, 0, -0.0f)
                                                        : btVector3(20, 0.5f, -0.0f));
      if (t.round == Round::Spinning) round->setAngularVelocity(btVector3(3, 1, -2));
      if (t.round == Round::Tiring) round->setDeactivationTime(1.9f);
      if (t.round != Round::Falling) round->setFlags(round->getFlags() | BT_DISABLE_WORLD_GRAVITY);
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

// A vector by its bits: -0 is not 0 here.
std::array<std::uint32_t, 3> bitsOf(const btVector3& v) {
  std::array<std::uint32_t, 3> bits{};
  std::memcpy(bits.data(), v.m_floats, 3 * sizeof(float));
  return bits;
}

// Our world leaves out only work whose result Bullet throws away, or keeps an answer it would only work
// out again, so a body moves to the bit as in Bullet's: damped or not, with continuous motion or
// without, turning or still, after another body has left the world, and with a round in flight that
// the broadphase does not hold and the islands and the solver pass over.
TEST(DynamicsWorldTest, BodiesMoveExactlyAsInBulletsOwnWorld) {
  using Throw = Rig<btDiscreteDynamicsWorld>::Throw;
  using Round = Rig<btDiscreteDynamicsWorld>::Round;
  for (const Throw& t :
       {Throw{0, 0, btVector3(0, 0, 0)}, Throw{0.3f, 0, btVector3(0, 0, 0)},
        Throw{0, 0.01f, btVector3(0, 0, 0)}, Throw{0.1f, 0.01f, btVector3(2, -1, 3)},
        Throw{0.1f, 0.01f, btVector3(2, -1, 3), Round::Straight},
        Throw{0, 0, btVector3(0, 0, 0), Round::Spinning}, Throw{0, 0, btVector3(0, 0, 0), Round::Falling},
        Throw{0, 0, btVector3(0, 0, 0), Round::Tiring}}) {
    const bool withRound = t.round != Round::None;
    Rig<btDiscreteDynamicsWorld> bullet(t);
    Rig<DynamicsWorld> ours(
        {t.damping, t.ccdThreshold, t.spin, static_cast<Rig<DynamicsWorld>::Round>(t.round)});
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
      ASSERT_EQ(bitsOf(carried.getLinearVelocity()), bitsOf(ourCarried.getLinearVelocity()))
          << "step " << step;
      ASSERT_EQ(bitsOf(carried.getAngularVelocity()), bitsOf(ourCarried.getAngularVelocity()))
          << "step " << step;
      ASSERT_EQ(bitsOf(carried.getInterpolationWorldTransform()),
                bitsOf(ourCarried.getInterpolationWorldTransform()))
          << "step " << step;
      ASSERT_EQ(bitsOf(bullet.buddy->getWorldTransform()), bitsOf(ours.buddy->getWorldTransform()))
          << "step " << step;
      if (withRound) {
        const btRigidBody& theirRound = *bullet.round;
        const btRigidBody& ourRound = *ours.round;
        ASSERT_EQ(bitsOf(theirRound.getWorldTransform()), bitsOf(ourRound.getWorldTransform()))
            << "step " << step;
        ASSERT_EQ(bitsOf(theirRound.getInterpolationWorldTransform()),
                  bitsOf(ourRound.getInterpolationWorldTransform()))
            << "step " << step;
        ASSERT_EQ(bitsOf(theirRound.getLinearVelocity()), bitsOf(ourRound.getLinearVelocity()))
            << "step " << step;
        ASSERT_EQ(bitsOf(theirRound.getAngularVelocity()), bitsOf(ourRound.getAngularVelocity()))
            << "step " << step;
        ASSERT_EQ(theirRound.getDeactivationTime(), ourRound.getDeactivationTime()) << "step " << step;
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
        // Ours leaves the round out of every island: it has no island's name to compare.
        const bool theRound = withRound && mine[i] == ours.round.get();
        if (withRound && !theRound) {
          const int tag = theirs[i]->getIslandTag();
          const int myTag = mine[i]->getIslandTag();
          ASSERT_EQ(tag < 0, myTag < 0) << "object " << i << ", step " << step;
          ASSERT_EQ(named.emplace(tag, myTag).first->second, myTag) << "object " << i << ", step " << step;
          ASSERT_EQ(namedBack.emplace(myTag, tag).first->second, tag) << "object " << i << ", step " << step;
        } else if (!withRound) {
          ASSERT_EQ(theirs[i]->getIslandTag(), mine[i]->getIslandTag())
              << "object " << i << ", step " << step;
        }
        ASSERT_EQ(theirs[i]->getCompanionId(), mine[i]->getCompanionId())
            << "object " << i << ", step " << step;
        ASSERT_EQ(theirs[i]->getActivationState(), mine[i]->getActivationState())
            << "object " << i << ", step " << step;
        ASSERT_EQ(theirs[i]->getHitFraction(), mine[i]->getHitFraction())
            << "object " << i << ", step " << step;
        if (theRound) {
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
    if (t.round == Round::Tiring) {
      EXPECT_EQ(ours.round->getActivationState(), ISLAND_SLEEPING) << "the slow round fell asleep";
    } else if (withRound) {
      EXPECT_GT(ours.round->getWorldTransform().getOrigin().x(), 20.0f) << "the round flew through them all";
    }
  }
}

}  // namespace
}  // namespace engine
