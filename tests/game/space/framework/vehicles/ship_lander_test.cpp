/*
 * Takes a ship through landing and launching over flat and tilted ground, together with the key
 * that starts both and the prompt that offers them. The lander moves between four states: Landed,
 * Launching, Launched and Landing. The key acts only in the two resting states, and the prompt is
 * empty while the ship is moving or has no ground in reach. A freshly built ship counts as landed
 * whatever its height, so tests of a landing first call SetLaunched. They then run a frame, for
 * the prompt to follow, and press the key.
 */
#include "game/space/framework/vehicles/ship_lander.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text_label.h"
#include "game/space/framework/controls/ship_lander_input.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/hud_ship_lander.h"
#include "game/space/framework/vehicles/ship_enter_exit_manager.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// Used wherever simulated time is run here, so one step is about 0.031 s.
constexpr float kStepFrame = 1.0f / 32.0f;

// A ship over wide ground whose top passes through the origin, tilted by `slope` degrees about x; the
// ship carries the lander, its input and a HUD prompt.
class LanderTest : public testing::SpaceFixture {
 protected:
  void buildWorld(float height, float slope = 0.0f) {
    build([height, slope](engine::Scene& s) {
      engine::SceneObject& ground = s.createObject("Ground");
      ground.setEulerAngles({slope, 0.0f, 0.0f});
      // The centre is moved half the thickness down along the tilted normal, which keeps the top
      // face through the origin at whatever slope. The tests can then measure height above the
      // ground as a plain dot product.
      ground.setPosition(ground.rotation() * Vec3(0.0f, -0.5f, 0.0f));
      ground.addComponent<engine::BoxCollider>(Vec3(200.0f, 1.0f, 200.0f));
      engine::SceneObject& ship = s.createObject("Ship");
      ship.setPosition({0.0f, height, 0.0f});
      // A heading of 30 degrees keeps the ship off the world axes, so a landing that lost the
      // heading would show.
      ship.setEulerAngles({0.0f, 30.0f, 0.0f});
      ship.addComponent<engine::BoxCollider>(Vec3(2.0f, 1.0f, 3.0f));
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      ship.addComponent<Vehicle>();
      auto& lander = ship.addComponent<ShipLander>();
      engine::SceneObject& label = s.createObject("Prompt");
      label.addComponent<engine::TextLabel>();
      auto& prompt = ship.addComponent<HUDShipLander>();
      prompt.shipLander = engine::Handle<ShipLander>(&lander);
      prompt.promptText = engine::Handle<TamrikText>(&label.addComponent<TamrikText>());
      // The input takes this vehicle when it starts, so no test has to hand it the ship.
      s.createObject("LanderInput").addComponent<ShipLanderInput>().startingVehicle =
          engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
    });
    // Gives the lander, input and prompt time to start and refresh before a test looks at them.
    frames(2, kStepFrame);
  }
  ShipLander& lander() { return component<ShipLander>("Ship"); }
  engine::SceneObject& ship() { return object("Ship"); }
  std::string prompt() { return component<TamrikText>("Prompt").text(); }
  void pressL() { tapKey(engine::Key::L); }
  void fly(float s) { seconds(s, kStepFrame); }
};

TEST_F(LanderTest, TheGroundMustBeInReachToLand) {
  // One height on either side of minCanLandHeight: at 25 the key is ignored, at 15 it starts the
  // landing.
  for (const float height : {25.0f, 15.0f}) {
    buildWorld(height);
    lander().SetLaunched();
    fly(kStepFrame);
    const bool inReach = height < lander().minCanLandHeight;
    EXPECT_EQ(lander().CheckCanLand(), inReach);
    EXPECT_EQ(prompt(), inReach ? "PRESS L TO LAND" : "");
    pressL();
    EXPECT_EQ(lander().CurrentState(), inReach ? ShipLanderState::Landing : ShipLanderState::Launched);
    if (!inReach) continue;
    EXPECT_EQ(prompt(), "") << "no prompt while moving";
    pressL();
    EXPECT_EQ(lander().CurrentState(), ShipLanderState::Landing) << "the key does nothing while landing";
    // The landing takes landTime in all and ends with the ship's centre 2.5 units above the
    // ground, straight below where it began.
    fly(lander().landTime);
    EXPECT_EQ(lander().CurrentState(), ShipLanderState::Landed);
    EXPECT_NEAR(glm::distance(ship().position(), Vec3(0.0f, 2.5f, 0.0f)), 0.0f, 1e-3f);
    // Once landed, the body is kinematic, so the physics no longer moves the parked ship.
    EXPECT_TRUE(component<engine::Rigidbody>("Ship").isKinematic());
    EXPECT_FALSE(lander().CheckCanLand()) << "never while landed, ground or not";
    EXPECT_EQ(prompt(), "PRESS L TO LAUNCH");
  }
}

TEST_F(LanderTest, OnASlopeTheShipSitsLevelOnItAndKeepsItsHeading) {
  constexpr float kSlope = 20.0f;
  buildWorld(10.0f, kSlope);
  lander().SetLaunched();
  // Taken before the landing tilts the ship, to compare with afterwards.
  const Vec3 heading = ship().forward();
  fly(kStepFrame);
  pressL();
  fly(lander().landTime);
  ASSERT_EQ(lander().CurrentState(), ShipLanderState::Landed);
  // The surface's up direction: for 20 degrees about x it is about (0, 0.94, 0.34).
  const Vec3 normal = engine::Quat(glm::radians(Vec3(kSlope, 0.0f, 0.0f))) * engine::kUp;
  EXPECT_GT(glm::dot(ship().up(), normal), 0.9999f);
  // Removing the part along the normal lays the old heading flat on the slope; this is the forward
  // a ship should have if it only tilts and does not turn.
  const Vec3 onSlope = glm::normalize(heading - normal * glm::dot(heading, normal));
  EXPECT_GT(glm::dot(ship().forward(), onSlope), 0.9999f);
  // The surface passes through the origin, so the dot product with its normal is the distance from
  // it.
  EXPECT_NEAR(glm::dot(ship().position(), normal), lander().landedHeight, 1e-3f)
      << "2.5 units off the surface along its normal";
}

TEST_F(LanderTest, ALaunchRisesAlongTheShipsOwnUpWithoutTurning) {
  buildWorld(2.5f);
  // The roll of 10 degrees leans the ship's up away from the world's. A rise of 17.5 along it goes
  // about 17.2 up and 3 sideways, which a purely vertical launch would miss.
  ship().setEulerAngles({0.0f, 30.0f, 10.0f});
  const Vec3 start = ship().position();
  const engine::Quat rotation = ship().rotation();
  EXPECT_EQ(prompt(), "PRESS L TO LAUNCH");
  std::vector<std::string> seen;
  lander().onShipLaunching.subscribe([&seen] { seen.push_back("launching"); });
  lander().onShipLaunched.subscribe([&seen] { seen.push_back("launched"); });
  pressL();
  ASSERT_EQ(lander().CurrentState(), ShipLanderState::Launching);
  fly(lander().launchTime * 0.5f);
  pressL();
  EXPECT_EQ(lander().CurrentState(), ShipLanderState::Launching) << "the key does nothing while launching";
  // Together with the first half this runs half a launchTime past the end, so the checks below
  // also show that the ship stops rising once launched.
  fly(lander().launchTime);
  EXPECT_EQ(lander().CurrentState(), ShipLanderState::Launched);
  EXPECT_NEAR(glm::distance(ship().position(), start + (rotation * engine::kUp) * 17.5f), 0.0f, 1e-3f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(ship().rotation(), rotation)), 0.99999f);
  EXPECT_FALSE(component<engine::Rigidbody>("Ship").isKinematic()) << "flying, the body moves it again";
  // Each event comes exactly once and in this order, even though the key was pressed again
  // halfway.
  EXPECT_EQ(seen, (std::vector<std::string>{"launching", "launched"}));
}

TEST_F(LanderTest, TheInputNeedsALanderAndNamesItsKeyInThePrompts) {
  buildWorld(15.0f);
  auto& input = component<ShipLanderInput>("LanderInput");
  // Replaces the key after the scene has started; the prompts must pick up the new name within the
  // next frames.
  input.landingInput = CustomInput("General Controls", "Land/Take Off", engine::Key::LeftShift);
  fly(2 * kStepFrame);
  EXPECT_EQ(prompt(), "PRESS Left Shift TO LAUNCH");
  // The ship is landed, so the screen shows only the launch prompt and the landing one is read
  // from its field.
  EXPECT_EQ(component<HUDShipLander>("Ship").landPrompt, "PRESS Left Shift TO LAND");

  Vehicle& bare = scene().createObject("Bare").addComponent<Vehicle>();
  // Lets the failed search for a lander be logged, once for the one attempt.
  input.debugInitialization = true;
  input.SetVehicle(&bare);
  EXPECT_FALSE(input.Initialized());
  EXPECT_EQ(logCount("ShipLanderInput failed to initialize - the required ShipLander component was not found "
                     "on the vehicle."),
            1);
}

TEST_F(LanderTest, BoardingLiftsTheShipOffOnlyWhenItIsSetTo) {
  for (const bool launch : {false, true}) {
    buildWorld(2.5f);
    auto& boarding = ship().addComponent<ShipEnterExitManager>();
    boarding.launchShipOnChildEnter = launch;
    auto& pilot = scene().createObject("Pilot").addComponent<VehicleEnterExitManager>();
    // Called directly in place of a real boarding. The state is checked straight afterwards, so a
    // launch has to begin within this call.
    boarding.OnChildEntered(pilot);
    EXPECT_EQ(boarding.Child(), &pilot);
    EXPECT_EQ(lander().CurrentState(), launch ? ShipLanderState::Launching : ShipLanderState::Landed);
  }
}

}  // namespace
}  // namespace game::zeltra
