#include <gtest/gtest.h>

#include <string>

#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/home/home_gate_row.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/scene_catalog.h"

namespace game {
namespace {

using testing::TravelFixture;

class TravelScenarioTest : public TravelFixture {};

// The main road on a fresh store: dial the forest, open, walk in, ride the video, arrive, relaunch.
TEST_F(TravelScenarioTest, DialForestWalkThroughArriveAndResumeThereNextLaunch) {
  engine_.loadScene(kFirstScene);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  dial({36, 17, 11, 27, 31, 22, 20});
  for (int i = 0; i < 600 && !gate().status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateEnclenche());
  tap("Center");
  for (int i = 0; i < 600 && !gate().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateOpen());
  EXPECT_TRUE(horizon().enabled());

  walkIn();
  ASSERT_TRUE(gate().world.esplay);
  EXPECT_TRUE(video().isPlaying());
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  EXPECT_EQ(scene().name(), scenes::kForest);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "2");
  EXPECT_EQ(store().getString(keys::kInvortex), "true");
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "False");

  engine_.loadScene(kFirstScene);  // the next launch's start-up router
  frames(1);
  EXPECT_EQ(scene().name(), scenes::kForest);
}

// A player who has just dialled walks straight ahead from the start point, as the "Vertical" axis (W, or
// the up arrow) takes him: past the console, up the ramp and into the horizon, and the trip lands him in
// the forest, all within half a minute of game time.
TEST_F(TravelScenarioTest, WalkingStraightOnFromTheStartReachesTheOpenHorizonAndTheDialledWorld) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  frames(1);
  dial({36, 17, 11, 27, 31, 22, 20});
  for (int i = 0; i < 600 && !gate().status.GateEnclenche(); ++i) frames(1);
  tap("Center");
  for (int i = 0; i < 120 && !gate().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateOpen());
  const engine::Vec3 start = object("RigidBodyFPSController").position();
  EXPECT_LT(glm::length(start - kHomeWorldStart), 0.05f) << "the dial was made from the start point";

  engine::scriptedInput(engine_)->setAxis("Vertical", 1.0f);
  const double began = engine_.time().time;
  bool crossed = false;
  while (scene().name() == scenes::kHomeWorld && engine_.time().time - began < 30.0) {
    frames(1);
    crossed = crossed || gate().world.esplay;
  }
  EXPECT_TRUE(crossed) << "the walk reached the horizon";
  EXPECT_EQ(scene().name(), scenes::kForest) << "after " << engine_.time().time - began << " s";
}

struct ArrivalCase {
  const char* name;
  std::string_view scene;
};
void PrintTo(const ArrivalCase& c, std::ostream* out) {
  *out << c.name;
}

class ArrivalTest : public TravelFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// Whichever world a trip ends in, the traveller stands on its ground in front of its gate, facing it,
// and stays there once the push clear of its mouth is over.
TEST_P(ArrivalTest, AnArrivalStandsOnGroundInFrontOfTheGate) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  store().setString(keys::kInvortex, "true");
  load(GetParam().scene);
  seconds(3.0f);
  engine::SceneObject& player = object("RigidBodyFPSController");
  engine::SceneObject& gateObject = object("FinalGateV2 1");
  const auto& controller = *player.getComponent<RigidbodyFirstPersonController>();
  EXPECT_TRUE(controller.Grounded());
  EXPECT_LT(glm::length(controller.Velocity()), 0.5f) << "standing, not falling or pushed";
  // In front of the horizon (on its face's side, gate's local -z), within a few metres of its middle.
  const engine::Vec3 local = gateObject.inverseTransformPoint(player.position());
  EXPECT_LT(local.z, -1.0f);
  EXPECT_GT(local.z, -25.0f);
  EXPECT_LT(std::abs(local.x), 5.0f);
  // Feet no lower than the horizon's foot and no higher than its middle: on the ground it stands on.
  EXPECT_GT(local.y, -::scenes::kit::kHorizonRadius);
  EXPECT_LT(local.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, ArrivalTest,
    ::testing::Values(ArrivalCase{"HomeWorld", scenes::kHomeWorld}, ArrivalCase{"Forest", scenes::kForest},
                      ArrivalCase{"Lava", scenes::kLava}, ArrivalCase{"Cave", scenes::kCave},
                      ArrivalCase{"Desert", scenes::kDesert}, ArrivalCase{"Hunt", scenes::kHunt},
                      ArrivalCase{"Snow", scenes::kSnow}, ArrivalCase{"HomeBase", scenes::kHomeBase}),
    [](const ::testing::TestParamInfo<ArrivalCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
