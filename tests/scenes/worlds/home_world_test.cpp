#include "scenes/worlds/home_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/travel/travel_fixture.h"
#include "scenes/worlds/home_world_layout.h"

namespace game {
namespace {

namespace layout = ::scenes::home_layout;
using engine::Vec3;

constexpr float kOnSand = layout::kGroundTop + ::scenes::kit::kPlayerFeet;
constexpr float kOnTerrace = layout::kTerraceTop + ::scenes::kit::kPlayerFeet;

// Walking pace, about 90 m from the farthest place to the horizon with time to spare: a walk that stops or
// is turned aside runs out of it.
constexpr float kWalkSeconds = 30.0f;

// A place the player comes back to the gate from, standing.
struct StandingPlace {
  const char* name;
  Vec3 at;
};
void PrintTo(const StandingPlace& c, std::ostream* out) {
  *out << c.name;
}

class WayBackFromAnywhereTest : public testing::TravelFixture,
                                public ::testing::WithParamInterface<StandingPlace> {
 protected:
  engine::SceneObject& player() { return object("RigidBodyFPSController"); }
};

// The gate open on the forest, the player turned to the middle of its horizon from where he stands and W
// held: the ramp and the terrace lead him in, from the sand in front of them, beside the story character
// and the console, or from the terrace's sides and back; nothing on the way stops him or turns him
// off the ramp's side or under it.
TEST_P(WayBackFromAnywhereTest, TurnedToTheGateAndWalkingStraightOnReachesTheHorizon) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  seconds(1.0f);
  gate().dial.TotalAdress = std::string(worldInfo(World::Forest).firstStyleAddress);
  openHorizon(gate());
  player().setPosition(GetParam().at);
  seconds(0.5f);
  const Vec3 from = player().position();
  const Vec3 to = object("Cylinder").position() - from;
  auto& look = player().getComponent<RigidbodyFirstPersonController>()->mouseLook;
  look.m_CharacterTargetRot = engine::quatFromEuler({0.0f, glm::degrees(std::atan2(to.x, to.z)), 0.0f});
  look.m_CameraTargetRot = engine::quatFromEuler({0.0f, 0.0f, 0.0f});
  frames(2);
  engine::scriptedInput(engine_)->setAxis("Vertical", 1.0f);
  const double began = engine_.time().time;
  while (!gate().world.esplay && engine_.time().time - began < kWalkSeconds) frames(1);
  engine::scriptedInput(engine_)->setAxis("Vertical", 0.0f);
  const Vec3 at = player().position();
  EXPECT_TRUE(gate().world.esplay) << "from " << from.x << ", " << from.y << ", " << from.z << " stopped at "
                                   << at.x << ", " << at.y << ", " << at.z;
}

INSTANTIATE_TEST_SUITE_P(
    Places, WayBackFromAnywhereTest,
    ::testing::Values(StandingPlace{"Start", layout::kStart}, StandingPlace{"Arrival", layout::kArrival},
                      // Where the journey's wave mission leaves him, talking to the story character, and
                      // where it has him dial, in front of the console.
                      StandingPlace{"BesideMirek", {39.44f, kOnSand, -11.24f}},
                      StandingPlace{"ConsoleFront", {35.63f, kOnSand, -14.53f}},
                      StandingPlace{"ConsoleRight", {36.6f, kOnSand, -12.0f}},
                      StandingPlace{"ConsoleLeft", {32.0f, kOnSand, -11.0f}},
                      StandingPlace{"FightVantage",
                                    {62.0f, kOnSand, -8.0f}},  // where the wave mission's test holds out
                      StandingPlace{"RampFoot", {layout::kRampX, kOnSand, 12.0f}},
                      StandingPlace{"BesideTheRampFootLeft", {layout::kRampX - 9.0f, kOnSand, 10.0f}},
                      StandingPlace{"BesideTheRampFootRight", {layout::kRampX + 9.0f, kOnSand, 10.0f}},
                      StandingPlace{"OutInFrontLeft", {20.0f, kOnSand, 0.0f}},
                      StandingPlace{"OutInFrontRight", {55.0f, kOnSand, 0.0f}},
                      StandingPlace{"TerraceLeft", {layout::kTerraceLeft + 1.5f, kOnTerrace, 78.0f}},
                      StandingPlace{"TerraceRight", {layout::kTerraceRight - 1.5f, kOnTerrace, 78.0f}},
                      StandingPlace{"TerraceFrontLeft", {layout::kTerraceLeft + 1.5f, kOnTerrace, 72.0f}},
                      StandingPlace{"TerraceFrontRight", {layout::kTerraceRight - 1.5f, kOnTerrace, 72.0f}},
                      StandingPlace{"BehindTheGate", {layout::kGatePosition.x + 2.0f, kOnTerrace, 85.0f}}),
    [](const ::testing::TestParamInfo<StandingPlace>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
