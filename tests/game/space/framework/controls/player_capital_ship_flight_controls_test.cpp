/*
 * Checks controls that bring a tilted hull back level on their own, turn it from an axis, ramp the
 * throttle and switch the boost. Each test builds a ship at chosen angles with the controls bound
 * from the start, runs frames and reads the inputs held by the engines. The levelling test also
 * lets the physics run on until the hull has settled, so it covers the whole loop from attitude to
 * steering and back.
 */
#include "game/space/framework/controls/player_capital_ship_flight_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/space/framework/controls/flight_controls_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

class CapitalShipControlsTest : public testing::FlightControlsFixture<PlayerCapitalShipFlightControls> {
 protected:
  Vec3 steering() { return engines().SteeringInputs(); }
  // Degrees of pitch and bank left in the hull.
  float tilt() { return glm::degrees(std::acos(std::clamp(ship().up().y, -1.0f, 1.0f))); }
};

TEST_F(CapitalShipControlsTest, LeftAloneATiltedHullIsBroughtBackLevel) {
  struct Row {
    const char* name;
    Vec3 angles;
    float pitchSign;  // of the first steering sent
    float rollSign;
  };
  // Nose up is a negative pitch angle, so it is pushed back down by a positive pitch input; a bank to the
  // left (positive about the nose) is rolled back to the right.
  for (const Row& row : {Row{"nose up", {-12.0f, 30.0f, 0.0f}, 1.0f, 0.0f},
                         Row{"nose down", {12.0f, -60.0f, 0.0f}, -1.0f, 0.0f},
                         Row{"banked left", {0.0f, 0.0f, 15.0f}, 0.0f, -1.0f},
                         Row{"banked right and nose up", {-8.0f, 120.0f, -15.0f}, 1.0f, 1.0f}}) {
    buildShip(row.angles);
    frames(1);
    // Each pair of checks reads a sign. Where the row says 0, both comparisons must be false, so
    // the input lies within 1e-4 of zero.
    EXPECT_EQ(steering().x > 1e-4f, row.pitchSign > 0.0f) << row.name;
    EXPECT_EQ(steering().x < -1e-4f, row.pitchSign < 0.0f) << row.name;
    EXPECT_EQ(steering().z > 1e-4f, row.rollSign > 0.0f) << row.name;
    EXPECT_EQ(steering().z < -1e-4f, row.rollSign < 0.0f) << row.name;
    EXPECT_FLOAT_EQ(steering().y, 0.0f) << row.name << ": the controller's own yaw is never used";
    // Taken before the long run and compared afterwards as a plain difference. That works because
    // no row heads near 180 degrees, where atan2 jumps from pi to -pi.
    const float heading = std::atan2(ship().forward().x, ship().forward().z);
    seconds(30.0f);
    EXPECT_LT(tilt(), 0.5f) << row.name;
    EXPECT_LT(glm::length(steering()), 0.01f) << row.name;
    EXPECT_NEAR(std::atan2(ship().forward().x, ship().forward().z), heading, 0.02f)
        << row.name << ": levelled without turning";
  }
}

TEST_F(CapitalShipControlsTest, TheTurnAxisIsNegatedIntoYaw) {
  buildShip();
  settleAxis("Roll", 1.0f);
  EXPECT_FLOAT_EQ(steering().y, -1.0f);
}

TEST_F(CapitalShipControlsTest, TheThrottleRampsAtHalfASecondAndBoostFollowsItsKey) {
  buildShip();
  // At half a unit a second, two seconds are just enough for full throttle. The same hold further
  // down ends at 0.6 because of the limit.
  hold(engine::Key::Z, 2.0f);
  frames(1);
  EXPECT_NEAR(engines().MovementInputs().z, 1.0f, 1e-4f);
  engines().SetMovementInputs(Vec3(0.0f));
  engines().maxMovementInputs.z = 0.6f;
  hold(engine::Key::Z, 2.0f);
  frames(1);
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 0.6f) << "held to the engines' limit";

  const std::vector<float> boost = boostAcrossAPress(engine::Key::Tab, 3);
  EXPECT_EQ(boost, (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
}

TEST_F(CapitalShipControlsTest, ANoseStraightUpHasNoLevelToAimForAndStaysFinite) {
  // Pointing straight up, the nose has almost no horizontal part left. Normalising such a vector
  // could give NaN, which would then reach the engines.
  buildShip({-90.0f, 0.0f, 0.0f});
  frames(1);
  const Vec3 s = steering();
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  EXPECT_FLOAT_EQ(s.y, 0.0f);
}

TEST_F(CapitalShipControlsTest, AVehicleWithoutEnginesIsRefusedAndTheLogSaysSo) {
  buildShip();
  controls().debugInitialization = true;
  controls().SetVehicle(&scene().createObject("Bare").addComponent<Vehicle>());
  EXPECT_FALSE(controls().Initialized());
  EXPECT_EQ(logCount("PlayerCapitalShipFlightControls failed to initialize - the required VehicleEngines3D "
                     "component was not found on the vehicle."),
            1);
  // The good ship comes after the refused one, which shows that a refusal is not final. The
  // fixture's first binding happened before logging was on, so one line is expected.
  controls().SetVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(logCount("PlayerCapitalShipFlightControls successfully initialized."), 1);
}

}  // namespace
}  // namespace game::zeltra
