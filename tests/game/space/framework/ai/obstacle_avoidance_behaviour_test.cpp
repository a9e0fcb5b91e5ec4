/*
 * Flies a ship at a wall and checks how ObstacleAvoidanceBehaviour rates the danger, remembers it
 * and acts on it. A BehaviourUpdate sweeps ahead, stores hits in a short list and turns them into
 * one avoidance strength, which decides whether the behaviour takes the frame and how far it cuts
 * the throttle. The list rules are tested apart from the sweep by adding records by hand.
 */
#include "game/space/framework/ai/obstacle_avoidance_behaviour.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/space/framework/ai/ai_ship_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A ship at the origin flying +z at 50 u/s toward a wide wall whose face is `wallDistance` ahead.
class ObstacleAvoidanceTest : public testing::AIShipFixture {
 protected:
  ObstacleAvoidanceBehaviour& avoider(float wallDistance, const testing::ShipParts& parts = {}) {
    buildShip(parts, [wallDistance](engine::Scene& s, engine::SceneObject& ship) {
      engine::SceneObject& wall = s.createObject("Wall");
      // The box is 10 deep and placed by its centre, so half its depth is added: for a distance of
      // 100 the centre is at 105 and the near face at 100.
      wall.setPosition({0.0f, 0.0f, wallDistance + 5.0f});
      wall.addComponent<engine::BoxCollider>(Vec3(400.0f, 400.0f, 10.0f));
      auto& behaviour = ship.addComponent<ObstacleAvoidanceBehaviour>();
      behaviour.vehicle = engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
    });
    // A ship built without a body has no velocity to set, and tests that leave the part off can
    // still use this helper.
    if (engine::Rigidbody* body = object("Ship").getComponent<engine::Rigidbody>())
      body->setVelocity({0.0f, 0.0f, 50.0f});
    return component<ObstacleAvoidanceBehaviour>("Ship");
  }
};

TEST_F(ObstacleAvoidanceTest, TheRiskGrowsAsTheWallComesWithinThreeSecondsAndTakesOverTheThrottle) {
  struct Case {
    float wallDistance;
    float risk;
  };
  // At 50 u/s the faces are 2, 2.4 and 3.2 seconds away. The risks fit (3 - t) / 2, held at 0:
  // 0.5, 0.3 and 0.
  for (const Case& k : {Case{100.0f, 0.5f}, Case{120.0f, 0.3f}, Case{160.0f, 0.0f}}) {
    SCOPED_TRACE(k.wallDistance);
    ObstacleAvoidanceBehaviour& a = avoider(k.wallDistance);
    ASSERT_TRUE(a.Initialized());
    const bool avoiding = a.BehaviourUpdate();
    EXPECT_NEAR(a.ObstacleAvoidanceStrength(), k.risk, 1e-4f);
    // At 160 the wall is still recorded, as the list check below shows, but with no risk the
    // behaviour leaves the frame to others.
    EXPECT_EQ(avoiding, k.risk > 0.0f);
    ASSERT_EQ(a.ObstacleDataList().size(), 1u) << "the sphere's front reaches the wall in each case";
    const ObstacleData& wall = a.ObstacleDataList().front();
    EXPECT_FALSE(wall.hasRigidbody);
    // Direction and proximity both stand at 1 here, so the time to impact alone sets the risk.
    EXPECT_FLOAT_EQ(wall.directionalityFactor, 1.0f);
    EXPECT_FLOAT_EQ(wall.proximityFactor, 1.0f);
    EXPECT_NEAR(wall.timeToImpactFactor, k.risk, 1e-4f);
    if (!avoiding) continue;
    // The throttle gives way by as much as the risk: 0.5 is left at 100 and 0.7 at 120.
    EXPECT_NEAR(engines().MovementInputs().z, 1.0f - k.risk, 1e-4f);
  }
}

TEST_F(ObstacleAvoidanceTest, ARememberedObstacleFadesOutOverThreeSeconds) {
  ObstacleAvoidanceBehaviour& a = avoider(100.0f);
  ASSERT_TRUE(a.BehaviourUpdate());
  const float found = now();
  // With the wall switched off, later sweeps can't find it again, and what is left of the risk
  // comes from memory.
  object("Wall").setActive(false);
  struct Step {
    float after;
    float risk;
  };
  // The wall was found with a risk of 0.5. Halfway through the three seconds half of that is left,
  // 0.25, and at the end nothing.
  for (const Step& step : {Step{1.5f, 0.25f}, Step{3.0f, 0.0f}}) {
    while (now() < found + step.after) {
      frames(1);
      // Position and speed are restored after every frame so that the remembered wall stays as far
      // off as when it was found, and age is what changes the risk.
      object("Ship").setPosition(Vec3(0.0f));
      object("Ship").getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, 50.0f});
    }
    EXPECT_EQ(a.BehaviourUpdate(), step.risk >= a.riskFactorThreshold);
    EXPECT_NEAR(a.ObstacleAvoidanceStrength(), step.risk, 0.01f);
  }
}

TEST_F(ObstacleAvoidanceTest, TheListMergesNearbyHitsKeepsThreeAndRejectsTheShipItself) {
  // BehaviourUpdate is not called in this test, so the list holds just the records added below.
  ObstacleAvoidanceBehaviour& a = avoider(1000.0f);
  auto record = [](Vec3 point, float risk) {
    engine::RaycastHit hit;
    hit.point = point;
    ObstacleData data(hit, 0.0f, {});
    data.riskFactor = risk;
    return data;
  };
  EXPECT_TRUE(a.AddObstacleData(record({0.0f, 0.0f, 100.0f}, 0.4f)));
  // The newer record wins even though its risk is lower, 0.2 against 0.4.
  EXPECT_TRUE(a.AddObstacleData(record({10.0f, 0.0f, 100.0f}, 0.2f)));  // within 15: replaces it
  ASSERT_EQ(a.ObstacleDataList().size(), 1u);
  EXPECT_FLOAT_EQ(a.ObstacleDataList()[0].riskFactor, 0.2f);
  EXPECT_TRUE(a.AddObstacleData(record({100.0f, 0.0f, 100.0f}, 0.6f)));
  EXPECT_TRUE(a.AddObstacleData(record({200.0f, 0.0f, 100.0f}, 0.1f)));
  // The list holds 0.2, 0.6 and 0.1. The new 0.5 takes the place of 0.2, the first entry below it,
  // and not of 0.1, the lowest.
  EXPECT_TRUE(a.AddObstacleData(record({300.0f, 0.0f, 100.0f}, 0.5f)));  // full: the first lesser risk goes
  ASSERT_EQ(a.ObstacleDataList().size(), 3u);
  EXPECT_FLOAT_EQ(a.ObstacleDataList()[0].riskFactor, 0.5f);
  // The call returns true although nothing is stored, so true does not mean that the record is in
  // the list.
  EXPECT_TRUE(a.AddObstacleData(record({400.0f, 0.0f, 100.0f}, 0.05f)));  // lesser than all: dropped
  EXPECT_FLOAT_EQ(a.ObstacleDataList()[2].riskFactor, 0.1f);

  engine::RaycastHit own;
  own.point = {500.0f, 0.0f, 0.0f};
  // The hit carries the ship's own body, and that is what gets it refused. Its point is well over
  // 15 from the other records, so merging plays no part.
  own.rigidbody = engine::Handle<engine::Rigidbody>(object("Ship").getComponent<engine::Rigidbody>());
  EXPECT_FALSE(a.AddObstacleData(ObstacleData(own, 0.0f, own.rigidbody)));
}

TEST_F(ObstacleAvoidanceTest, ByDefaultItSweepsOneSphereOfRadiusTwentyAndNeedsEngines) {
  ObstacleAvoidanceBehaviour& a = avoider(100.0f);
  ASSERT_EQ(a.obstacleSphereCasts.size(), 1u);
  EXPECT_EQ(a.obstacleSphereCasts[0].radius, 20.0f);
  EXPECT_EQ(a.nextSphereCastIndex, 0);
  // Two custom casts are put in first, so that Reset has to replace the list and not merely add to
  // it.
  a.obstacleSphereCasts = {{5.0f}, {7.0f}};
  a.Reset();
  ASSERT_EQ(a.obstacleSphereCasts.size(), 1u);
  EXPECT_EQ(a.obstacleSphereCasts[0].radius, 20.0f);

  ObstacleAvoidanceBehaviour& bare = avoider(100.0f, {.engines = false});
  EXPECT_FALSE(bare.Initialized());
  EXPECT_FALSE(bare.BehaviourUpdate());
}

}  // namespace
}  // namespace game::zeltra
