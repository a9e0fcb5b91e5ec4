#include "scenes/worlds/home_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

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

// A place on the sand by the console, `across` metres along its face (east positive) and `out` in front.
constexpr Vec3 besideConsole(float across, float out) {
  return {layout::kConsolePosition.x + across, kOnSand, layout::kConsolePosition.z + out};
}

// A place the player comes back to the gate from, standing.
struct StandingPlace {
  std::string name;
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
                      // where it has him dial, in front of the console behind the start.
                      StandingPlace{"BesideMirek", {39.44f, kOnSand, -11.24f}},
                      StandingPlace{"ConsoleFront", besideConsole(0.0f, 2.3f)},
                      StandingPlace{"ConsoleRight", besideConsole(-2.2f, 0.5f)},
                      StandingPlace{"ConsoleLeft", besideConsole(2.2f, 0.5f)},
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
    [](const ::testing::TestParamInfo<StandingPlace>& row) { return row.param.name; });

// Anywhere on the sand in front of the ramp's foot: five places across its width, at three distances out.
std::vector<StandingPlace> sandInFrontOfTheRamp() {
  std::vector<StandingPlace> places;
  constexpr float kIn = 1.0f;  // from the ramp's sides
  for (int row = 0; row < 3; ++row) {
    const float z = layout::kRampFoot - 2.0f - 10.0f * static_cast<float>(row);
    for (int column = 0; column < 5; ++column) {
      const float x =
          layout::kTerraceLeft + kIn + (layout::kRampWidth - 2.0f * kIn) * static_cast<float>(column) / 4.0f;
      places.push_back({"Sand" + std::to_string(row) + "x" + std::to_string(column), {x, kOnSand, z}});
    }
  }
  return places;
}

INSTANTIATE_TEST_SUITE_P(SandInFront, WayBackFromAnywhereTest, ::testing::ValuesIn(sandInFrontOfTheRamp()),
                         [](const ::testing::TestParamInfo<StandingPlace>& row) { return row.param.name; });

class RampEdgeTest : public testing::HomeWorldFixture,
                     public ::testing::WithParamInterface<std::tuple<float, float>> {};

// Partway up the ramp, facing up it, the player strafes to its side until he goes no further that way
// (he steps off onto the sand); W then takes him on: nothing holds him where the strafe left him.
TEST_P(RampEdgeTest, AStrafeToTheSideLeavesThePlayerFreeToWalkOn) {
  const auto [along, side] = GetParam();
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  frames(1);
  engine::SceneObject& player = object("RigidBodyFPSController");
  const float rise = layout::kTerraceTop - layout::kGroundTop;
  const float z = layout::kRampFoot + along * (layout::kTerraceFront - layout::kRampFoot);
  player.setPosition(
      {layout::kRampX, layout::kGroundTop + along * rise + ::scenes::kit::kPlayerFeet + 0.2f, z});
  turnTo(player.position() + Vec3(0.0f, 0.0f, 10.0f));
  seconds(1.0f);
  auto& input = *engine::scriptedInput(engine_);
  input.setAxis("Horizontal", side);
  float last = player.position().x;
  for (int i = 0; i < 64 * 10; ++i) {
    seconds(0.25f);
    if (std::abs(player.position().x - last) < 0.05f) break;
    last = player.position().x;
  }
  input.setAxis("Horizontal", 0.0f);
  seconds(0.5f);
  const Vec3 from = player.position();
  input.setAxis("Vertical", 1.0f);
  seconds(1.0f);
  input.setAxis("Vertical", 0.0f);
  const Vec3 moved = player.position() - from;
  EXPECT_GT(std::hypot(moved.x, moved.z), 2.0f) << "held at " << from.x << ", " << from.y << ", " << from.z;
}

INSTANTIATE_TEST_SUITE_P(ThreeHeightsBothSides, RampEdgeTest,
                         ::testing::Combine(::testing::Values(0.25f, 0.5f, 0.75f),
                                            ::testing::Values(-1.0f, 1.0f)));

}  // namespace
}  // namespace game
