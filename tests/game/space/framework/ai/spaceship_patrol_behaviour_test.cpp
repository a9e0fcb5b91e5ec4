/*
 * Puts a ship and a three-point route into a scene and checks how the patrol behaviour moves from
 * waypoint to waypoint, eases the throttle and refuses to run without engines. The fixture wires
 * the behaviour to the vehicle and the route by hand. A test then calls BehaviourUpdate itself and
 * reads back the waypoint index, the state or the engines' movement inputs, moving the ship or a
 * waypoint directly where it needs another distance or angle.
 */
#include "game/space/framework/ai/spaceship_patrol_behaviour.h"

#include <gtest/gtest.h>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A ship with engines at the origin, facing +z, and a route of three waypoints 1000 apart.
class PatrolTest : public testing::SpaceFixture {
 protected:
  SpaceshipPatrolBehaviour& patrol(bool withEngines = true) {
    build([withEngines](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      auto& vehicle = ship.addComponent<Vehicle>();
      if (withEngines) ship.addComponent<VehicleEngines3D>();
      auto& route = s.createObject("Route").addComponent<PatrolRoute>();
      for (int i = 0; i < 3; ++i) {
        engine::SceneObject& point = s.createObject("Waypoint" + std::to_string(i));
        point.setPosition({0.0f, 0.0f, 1000.0f * static_cast<float>(i + 1)});
        route.waypoints.push_back(point.handle());
      }
      auto& behaviour = ship.addComponent<SpaceshipPatrolBehaviour>();
      behaviour.vehicle = engine::Handle<Vehicle>(&vehicle);
      behaviour.patrolRoute = engine::Handle<PatrolRoute>(&route);
    });
    return component<SpaceshipPatrolBehaviour>("Ship");
  }
  VehicleEngines3D& engines() { return component<VehicleEngines3D>("Ship"); }
};

TEST_F(PatrolTest, ItFliesTheRouteRoundAndRoundAndStartsOnItsFirstUpdate) {
  SpaceshipPatrolBehaviour& p = patrol();
  ASSERT_TRUE(p.Initialized());
  EXPECT_EQ(p.State(), VehicleBehaviourState::Stopped);
  EXPECT_TRUE(p.BehaviourUpdate());
  EXPECT_EQ(p.State(), VehicleBehaviourState::Started);
  EXPECT_EQ(p.patrolTargetIndex, 0);
  // The third waypoint is at z = 3000, so the ship is 40 away and the update counts it as reached;
  // the index goes from 2 round to 0.
  object("Ship").setPosition({0.0f, 0.0f, 2960.0f});  // within 50 of the third
  p.patrolTargetIndex = 2;
  p.BehaviourUpdate();
  EXPECT_EQ(p.patrolTargetIndex, 0) << "past the last waypoint comes the first";

  // An index outside the route is clamped to its ends: with three waypoints 7 becomes 2 and -3
  // becomes 0.
  p.SetPatrolTargetIndex(7);
  EXPECT_EQ(p.patrolTargetIndex, 2);
  p.SetPatrolTargetIndex(-3);
  EXPECT_EQ(p.patrolTargetIndex, 0);
  p.SetPatrolRoute(nullptr);
  EXPECT_EQ(p.patrolTargetIndex, -1);
  EXPECT_FALSE(p.BehaviourUpdate()) << "no route, nothing flown";
}

struct ThrottleCase {
  const char* name;
  float throttle, minWhileTurning;
  Vec3 target;
  float expected;
};

TEST_F(PatrolTest, TheThrottleEasesOffWithTheSteering) {
  const ThrottleCase cases[] = {
      {"straight on: full throttle", 1.0f, 0.5f, {0.0f, 0.0f, 1000.0f}, 1.0f},
      {"hard turn: the turning throttle", 1.0f, 0.5f, {1000.0f, 0.0f, 0.0f}, 0.5f},
      {"both alike: always the same", 0.5f, 0.5f, {1000.0f, 0.0f, 0.0f}, 0.5f},
  };
  for (const ThrottleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is built again for each case, so the behaviour has to be fetched inside the loop.
    SpaceshipPatrolBehaviour& p = patrol();
    p.throttle = c.throttle;
    p.minThrottleWhileTurning = c.minWhileTurning;
    p.shipPIDController.steeringPIDController.controllerYAxis.proportionalCoefficient = 1.0f;
    // A target on +x is 90 degrees off the nose of a ship facing +z, enough steering to bring the
    // throttle from 1.0 down to 0.5.
    object("Waypoint0").setPosition(c.target);
    ASSERT_TRUE(p.BehaviourUpdate());
    EXPECT_FLOAT_EQ(engines().MovementInputs().z, c.expected);
  }
}

TEST_F(PatrolTest, AShipWithoutEnginesIsNotDriven) {
  SpaceshipPatrolBehaviour& p = patrol(false);
  EXPECT_FALSE(p.Initialized());
  EXPECT_FALSE(p.BehaviourUpdate());
  // Starting by hand is refused as well: the state stays Stopped.
  p.StartBehaviour();
  EXPECT_EQ(p.State(), VehicleBehaviourState::Stopped);
}

}  // namespace
}  // namespace game::zeltra
