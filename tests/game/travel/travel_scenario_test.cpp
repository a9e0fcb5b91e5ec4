#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/gate/world_extras.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/travel/trip_fixture.h"
#include "game/worlds/home/home_gate_row.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/scene_catalog.h"

namespace game {
namespace {

using testing::TravelFixture;
using testing::TripFixture;

class TravelScenarioTest : public TravelFixture {};

// The main road on a fresh store: dial the forest, open, walk in, ride the video, arrive, relaunch.
TEST_F(TravelScenarioTest, DialForestWalkThroughArriveAndResumeThereNextLaunch) {
  engine_.loadScene(kFirstScene);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  closeTutorial();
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

// A player who has just dialled at the console behind the start turns back the way the start faces and
// walks straight ahead, as the "Vertical" axis (W, or the up arrow) takes him: up the ramp and into the
// horizon, and the trip lands him in the forest, all within half a minute of game time.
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
  const float startYaw = glm::radians(kHomeWorldStartEuler.y);
  turnTo(object("MainCamera").position() + engine::Vec3(std::sin(startYaw), 0.0f, std::cos(startYaw)));
  frames(2);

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

struct TripCase {
  const char* name;
  World world;
};
void PrintTo(const TripCase& c, std::ostream* out) {
  *out << c.name;
}
const TripCase kTrips[] = {{"HomeWorld", World::HomeWorld}, {"Forest", World::Forest},
                           {"Lava", World::Lava},           {"Snow", World::Snow},
                           {"Cave", World::Cave},           {"Desert", World::Desert},
                           {"Hunt", World::Hunt},           {"HomeBase", World::HomeBase}};

class TripArrivalTest : public TripFixture, public ::testing::WithParamInterface<TripCase> {};

// Wherever a trip sets the player down, the way he faces is open: nothing pins him against the console
// or the gate once the push-out is over.
TEST_P(TripArrivalTest, ASecondOfWalkingOnFourSecondsAfterTheTripTakesThePlayerClear) {
  travelTo(GetParam().world);
  seconds(4.0f);
  const engine::Vec3 before = playerAt();
  walk(1.0f);
  seconds(0.75f);
  const engine::Vec3 late = playerAt();
  seconds(0.25f);
  walk(0.0f);
  const engine::Vec3 moved = playerAt() - before;
  const engine::Vec3 lastQuarter = playerAt() - late;
  EXPECT_GT(std::hypot(moved.x, moved.z), 2.0f) << "from " << before.x << ", " << before.z;
  // Still walking at the end, not stopped against whatever stands in the way.
  EXPECT_GT(std::hypot(lastQuarter.x, lastQuarter.z), 1.0f)
      << "stopped at " << playerAt().x << ", " << playerAt().z;
}

INSTANTIATE_TEST_SUITE_P(Worlds, TripArrivalTest, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<TripCase>& row) {
                           return std::string(row.param.name);
                         });

// How the player sets off back to the gate: straight at the middle of its horizon, or (on the home world,
// whose arrival faces down the terrace) by turning right round from where the arrival faced.
enum class Aim { AtTheHorizon, TurnedRound };
struct ReturnCase {
  const char* name;
  World world;
  bool byTrip;  // from where a trip sets him down; otherwise from the world's start point
  Aim aim;
};
void PrintTo(const ReturnCase& c, std::ostream* out) {
  *out << c.name;
}

class WayBackToTheGateTest : public TripFixture, public ::testing::WithParamInterface<ReturnCase> {};

// The horizon is opened behind the arrival (or the start) and the player walks straight for it: the
// ramp, the terrace and the trigger lead him in, never past its side or into the console.
TEST_P(WayBackToTheGateTest, WalkingStraightForTheGateReachesItsHorizon) {
  const ReturnCase& c = GetParam();
  // The base's iris answers once its intro is over.
  if (c.world == World::HomeBase) store().setString(keys::kFirstTime, "False");
  if (c.byTrip) {
    travelTo(c.world);
  } else {
    load(worldInfo(c.world).scene);
  }
  seconds(4.0f);
  if (c.world == World::HomeBase) {
    tap("Iris");  // it closed behind the arrival; travel waits for it to open
    seconds(4.0f);
    ASSERT_EQ(irisState().IrisStatus, flags::kIrisOpen);
  }
  WorldGateState& gate = gateState(c.world);
  openHorizon(gate);
  face(c.aim == Aim::AtTheHorizon ? headingTo(object("Cylinder").position()) : heading() + 180.0f);
  walk(1.0f);
  for (int i = 0; i < 20 * 64 && !gate.world.esplay; ++i) frames(1);
  walk(0.0f);
  EXPECT_TRUE(gate.world.esplay) << "stopped at " << playerAt().x << ", " << playerAt().y << ", "
                                 << playerAt().z;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, WayBackToTheGateTest,
    ::testing::Values(ReturnCase{"HomeWorldStart", World::HomeWorld, false, Aim::AtTheHorizon},
                      ReturnCase{"HomeWorldArrival", World::HomeWorld, true, Aim::AtTheHorizon},
                      ReturnCase{"HomeWorldArrivalTurnedRound", World::HomeWorld, true, Aim::TurnedRound},
                      ReturnCase{"Forest", World::Forest, true, Aim::AtTheHorizon},
                      ReturnCase{"Lava", World::Lava, true, Aim::AtTheHorizon},
                      ReturnCase{"Snow", World::Snow, true, Aim::AtTheHorizon},
                      ReturnCase{"Cave", World::Cave, true, Aim::AtTheHorizon},
                      ReturnCase{"Desert", World::Desert, true, Aim::AtTheHorizon},
                      ReturnCase{"Hunt", World::Hunt, true, Aim::AtTheHorizon},
                      ReturnCase{"HomeBase", World::HomeBase, true, Aim::AtTheHorizon}),
    [](const ::testing::TestParamInfo<ReturnCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
