/*
 * Tests how a capital ship steers, sets its throttle and fires its turrets. The fixture builds the
 * ship with four turrets and binds the behaviour by hand through SetVehicle, the job a selector
 * would otherwise do. The tests then place the target, call BehaviourUpdate themselves, and read
 * the result from the steering controller, the engine inputs and the recorded trigger. Decision
 * info has to be up to date before the firing quality is read, which is why one test refreshes it
 * directly.
 */
#include "game/space/framework/ai/capital_ship_combat_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/space/framework/ai/ai_ship_fixture.h"
#include "game/space/framework/ai/maneuvring.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A capital ship with four turrets; the first `aimable` can turn to face ahead, the rest are stuck
// pointing to the side.
class CapitalShipTest : public testing::AIShipFixture {
 protected:
  // Builds a new scene on every call, so references taken from an earlier call must not be used
  // after it. The part flags let a test leave out what the behaviour needs.
  CapitalShipCombatBehaviour& capital(int aimable = 4, const testing::ShipParts& parts = {}) {
    buildShip(parts, [aimable](engine::Scene& s, engine::SceneObject& ship) {
      Weapons* weapons = ship.getComponent<Weapons>();
      for (int i = 0; i < 4; ++i) {
        engine::SceneObject& pivot = s.createObject("Turret" + std::to_string(i), &ship);
        auto& gimbal = pivot.addComponent<GimbalController>();
        gimbal.horizontalPivot = pivot.handle();
        if (i >= aimable) {
          // Equal limits leave the gimbal no room to turn, so this turret stays 90 degrees off a
          // target dead ahead and counts as not aimed.
          gimbal.minHorizontalAngle = gimbal.maxHorizontalAngle = 90.0f;
          pivot.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        }
        // So fast that turning speed does not hold a turret back; what decides whether it is aimed
        // is its angle limits.
        gimbal.horizontalTrackingSpeed = 100000.0f;
        auto& turret = pivot.addComponent<Turret>();
        turret.gimbalController = engine::Handle<GimbalController>(&gimbal);
        // With the weapons part left off there is no list to join, and the turrets stay on the
        // ship unregistered.
        if (weapons != nullptr) weapons->turrets.emplace_back(&turret);
      }
      auto& behaviour = ship.addComponent<CapitalShipCombatBehaviour>();
      behaviour.vehicle = engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
    });
    CapitalShipCombatBehaviour& c = component<CapitalShipCombatBehaviour>("Ship");
    EXPECT_FALSE(c.Initialized()) << "only the selector binds it";
    c.SetVehicle(&ship());
    // With a gain of 1 the proportional value equals the yaw error in degrees, so the steering
    // test can compare it with a bearing.
    c.shipPIDController.steeringPIDController.controllerYAxis.proportionalCoefficient = 1.0f;
    return c;
  }
};

TEST_F(CapitalShipTest, ItClosesHeadOnThenTurnsBroadsideAndSlowsToAQuarter) {
  struct Case {
    float distance;
    float yawError;  // degrees: the steer point's bearing from the nose
    float throttle;
  };
  // The nose points at the target from 1200 away and is a full 90 degrees off it by 300. The
  // throttle is 0.25 at both 150 and 50, so it does not fall further as the target gets closer.
  const Case cases[] = {
      {1200.0f, 0.0f, 1.0f}, {750.0f, 45.0f, 1.0f},  // halfway between head-on and broadside
      {300.0f, 90.0f, 0.5f}, {150.0f, 90.0f, 0.25f}, {50.0f, 90.0f, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.distance);
    CapitalShipCombatBehaviour& c = capital();
    placeTarget({0.0f, 0.0f, k.distance});
    ASSERT_TRUE(c.BehaviourUpdate());
    EXPECT_FLOAT_EQ(c.decisionInfo.distanceToTarget, k.distance);
    EXPECT_NEAR(c.shipPIDController.steeringPIDController.controllerYAxis.proportionalValue, k.yawError,
                0.01f)
        << "the steer point swings to the right, keeping the target on the left";
    EXPECT_FLOAT_EQ(engines().MovementInputs().z, k.throttle);
  }
}

TEST_F(CapitalShipTest, TheTurretsFireInBurstsOnlyWhenMoreThanHalfAreAimedWithinRange) {
  struct Case {
    const char* name;
    int aimable;
    float distance;
    float quality;
  };
  // Quality is the aimed share of the turrets, but zero from 500 outwards: 2 of 4 at 499 gives 0.5
  // and 3 of 4 gives 0.75. Firing needs more than 0.5, so exactly half is not enough.
  const Case cases[] = {
      {"all aimed at 1200: out of range", 4, 1200.0f, 0.0f},
      {"all aimed at exactly 500", 4, 500.0f, 0.0f},
      {"two of four at 499", 2, 499.0f, 0.5f},
      {"three of four at 499", 3, 499.0f, 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CapitalShipCombatBehaviour& c = capital(k.aimable);
    placeTarget({0.0f, 0.0f, k.distance});
    c.UpdateDecisionInfo();
    EXPECT_FLOAT_EQ(c.GetPrimaryFiringSolutionQuality(), k.quality);

    std::vector<std::pair<bool, float>> seen;  // bursts (true) and pauses with their lengths
    bool firing = false;
    float since = now();
    const float until = now() + 30.0f;  // the clock runs on across the cases' scenes
    while (now() < until) {
      // The update steers the ship, so it is put back at the origin facing +z on each pass.
      // Otherwise distance and aim would drift away from the case being tested.
      object("Ship").setPosition(Vec3(0.0f));
      object("Ship").setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
      ASSERT_TRUE(c.BehaviourUpdate());
      // The burst timer's flag alone does not hold the trigger down; the quality must be good
      // enough at the same time.
      ASSERT_EQ(triggers().IsTriggering(0), c.isFiringPrimary && k.quality > 0.5f);
      if (triggers().IsTriggering(0) != firing) {
        // Each entry holds the state that has just ended and how long it lasted. The stretch still
        // running when time is up is not recorded.
        seen.emplace_back(firing, now() - since);
        firing = !firing;
        since = now();
      }
      frames(1);
    }
    if (k.quality <= 0.5f) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen.front().second, 0.0f) << "the first good solution starts a burst at once";
    // Entry 0 is the empty pause before the first burst, so the length limits start to apply from
    // entry 1.
    for (std::size_t i = 1; i < seen.size(); ++i) {
      const auto [burst, length] = seen[i];
      EXPECT_GE(length, burst ? 1.0f : 0.5f);
      // The clock is read once per frame, so a change can be seen a little late; two frames of
      // slack allow for that.
      EXPECT_LE(length, (burst ? 3.0f : 2.0f) + 2.0f * kFrame);
    }
  }
}

TEST_F(CapitalShipTest, WithoutATargetOrItsPartsItDeclinesAndAStopEndsTheFiring) {
  CapitalShipCombatBehaviour& c = capital();
  placeTarget({0.0f, 0.0f, 300.0f});
  ASSERT_TRUE(c.BehaviourUpdate());
  EXPECT_TRUE(triggers().IsTriggering(0));
  selector().Select(nullptr);
  EXPECT_FALSE(c.BehaviourUpdate());
  c.StopBehaviour();
  EXPECT_FALSE(triggers().IsTriggering(0));

  for (const testing::ShipParts& parts :
       {testing::ShipParts{.weapons = false}, testing::ShipParts{.triggers = false},
        testing::ShipParts{.engines = false}, testing::ShipParts{.body = false}}) {
    CapitalShipCombatBehaviour& bare = capital(4, parts);
    EXPECT_FALSE(bare.Initialized());
    EXPECT_FALSE(bare.BehaviourUpdate());
    // Stopping a behaviour that never initialised has to work too, including on a ship with no
    // trigger manager to release.
    bare.StopBehaviour();
  }
}

}  // namespace
}  // namespace game::zeltra
