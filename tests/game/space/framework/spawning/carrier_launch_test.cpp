/*
 * Launches a ship from a carrier deck in steps of 0.02 s and checks its placement, its ride along
 * the line, the timing of the sound, and its release. The constructor builds the scene and runs
 * one frame, so each test starts with the launch component ready and then calls start(). A
 * subscriber to the launch event counts the releases and keeps the ship's velocity at that moment,
 * which the release tests read afterwards. Elapsed time is counted in steps: the default launch of
 * 3 s takes 150.
 */
#include "game/space/framework/spawning/carrier_launch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/gamestates/game_state_manager.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

constexpr engine::Vec3 kStart{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kEnd{30.0f, 0.0f, 0.0f};  // 30 units along the deck's x: the ship faces +x
constexpr float kStep = 0.02f;

// A carrier "Deck" (one collider) with its start and end points and a fighter "Ship" with engines and
// a body, both on the same deck level; a game-state manager knows Launching and Flying.
class CarrierLaunchTest : public testing::SpaceFixture {
 protected:
  CarrierLaunchTest() {
    build([this](engine::Scene& s) {
      auto& states = s.createObject("States").addComponent<GameStateManager>();
      for (const char* name : {"Launching", "Flying"}) {
        GameStateInstance entry;
        entry.gameState = state(name);
        states.gameStates.push_back(entry);
      }
      s.createObject("Rumble").addComponent<RumbleManager>();

      engine::SceneObject& ship = s.createObject("Ship");
      // Away from the start point, so the launch has to move the ship for the placement checks to
      // hold.
      ship.setPosition({5.0f, 7.0f, 9.0f});
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      ship.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
      ship.addComponent<Vehicle>();
      ship.addComponent<VehicleEngines3D>();

      engine::SceneObject& deck = s.createObject("Deck");
      deck.setPosition({15.0f, -5.0f, 0.0f});
      auto& hull = deck.addComponent<engine::BoxCollider>(engine::Vec3(40.0f, 2.0f, 10.0f));
      // Both points are children of the deck at (15, -5, 0), so in the world the ship starts at
      // (15, -5, 0) and ends at (45, -5, 0).
      s.createObject("Start", &deck).setLocalPosition(kStart);
      s.createObject("End", &deck).setLocalPosition(kEnd);
      auto& audio = deck.addComponent<engine::SoundSource>();
      audio.setClip(engine::registerClip(engine_.resources(), "Sounds/Catapult", 5.0f));

      CarrierLaunch& launch = deck.addComponent<CarrierLaunch>();
      launch.carrierColliders = {engine::Handle<engine::Collider>(&hull)};
      launch.launchStart = engine::Handle<engine::SceneObject>(s.findAny("Start"));
      launch.launchEnd = engine::Handle<engine::SceneObject>(s.findAny("End"));
      // With its second key at 2, the line is still rising at time 1, where the launch ends.
      launch.launchCurve = {{{0.0f, 0.0f}, {2.0f, 2.0f}}};  // the fraction equals the normalised time
      launch.throttleCurve = {{{0.0f, 0.25f}, {1.0f, 0.75f}}};
      launch.rumbleCurve = {{{0.0f, 0.5f}, {1.0f, 0.5f}}};
      launch.launchingGameState = state("Launching");
      launch.launchingFinishedGameState = state("Flying");
      launch.launchAudio = engine::Handle<engine::SoundSource>(&audio);
      // The velocity is read inside the event, before later physics steps can change it.
      launch.onLaunched.subscribe([this] {
        ++launched_;
        launchVelocity_ = body().velocity();
      });
    });
    frames(1);
  }

  // Loads the state if it is already registered and adds it otherwise, so the manager's entries
  // and the launch's two state fields refer to the same resources.
  engine::Handle<GameState> state(const std::string& name) {
    const std::string path = "Tests/GameStates/" + name;
    if (auto existing = engine_.resources().load<GameState>(path)) return existing;
    return engine_.resources().add(path, std::make_unique<GameState>());
  }
  CarrierLaunch& launch() { return component<CarrierLaunch>("Deck"); }
  engine::Rigidbody& body() { return component<engine::Rigidbody>("Ship"); }
  VehicleEngines3D& engines() { return component<VehicleEngines3D>("Ship"); }
  std::string currentState() {
    const GameState* s = GameStateManager::Instance()->CurrentGameState();
    return s == nullptr ? "none" : s->path();
  }
  void start() { launch().Launch(&component<Vehicle>("Ship")); }

  int launched_ = 0;
  // Starts at a value other than zero, so the test of a ship leaving at rest needs the event to
  // have written it.
  engine::Vec3 launchVelocity_{-1.0f};
};

TEST_F(CarrierLaunchTest, TheCarrierCollidersAreOffUntilALaunchEnds) {
  EXPECT_FALSE(component<engine::BoxCollider>("Deck").enabled()) << "off from the creation step";
}

TEST_F(CarrierLaunchTest, ALaunchPlacesTheShipFacingTheEndAndCarriesItKinematically) {
  start();
  EXPECT_EQ(currentState(), "Tests/GameStates/Launching");
  EXPECT_TRUE(body().isKinematic());
  EXPECT_NEAR(glm::length(object("Ship").position() - engine::Vec3(15.0f, -5.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(object("Ship").forward(), engine::kRight), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 0.25f) << "the throttle curve at time 0";

  frames(75, kStep);  // half way: 1.5 s of physics steps
  // Half of the 30 units, added to the start's x of 15.
  EXPECT_NEAR(object("Ship").position().x, 15.0f + 15.0f, 1e-3f);
  // Midway between the throttle curve's 0.25 and 0.75.
  EXPECT_NEAR(engines().MovementInputs().z, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(component<RumbleManager>("Rumble").CurrentLevel(), 0.5f);
  EXPECT_TRUE(launch().Launching());
  EXPECT_EQ(launched_, 0);
}

TEST_F(CarrierLaunchTest, WithTheDefaultsItLastsThreeSecondsAndTheSoundStartsAfterTwo) {
  start();
  // 99 steps make 1.98 s, just short of the sound's delay, and the next two bring the time to 2.02
  // s. Checking on both sides of the limit avoids depending on the exact step that crosses it.
  frames(99, kStep);
  EXPECT_FALSE(component<engine::SoundSource>("Deck").isPlaying());
  frames(2, kStep);
  EXPECT_TRUE(component<engine::SoundSource>("Deck").isPlaying()) << "2 s after the launch began";
  // 101 + 48 steps make 149, or 2.98 s. Two more make 3.02 s, past the end.
  frames(48, kStep);
  EXPECT_EQ(launched_, 0) << "2.98 s";
  frames(2, kStep);
  EXPECT_EQ(launched_, 1) << "the step past 3 s ends it";
  EXPECT_EQ(currentState(), "Tests/GameStates/Flying");
  EXPECT_FALSE(body().isKinematic());
  EXPECT_TRUE(component<engine::BoxCollider>("Deck").enabled());
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 1.0f) << "full throttle";
  // More steps after the release show that the launched event does not fire again.
  frames(10, kStep);
  EXPECT_EQ(launched_, 1);
}

TEST_F(CarrierLaunchTest, TheShipLeavesAlongItsForwardAtTheSpeedOfItsLastStep) {
  start();
  // 160 steps make 3.2 s, enough to pass the end of the launch.
  frames(160, kStep);
  ASSERT_EQ(launched_, 1);
  // The last step covered 30 units x 0.02 s / 3 s.
  const engine::Vec3 v = launchVelocity_;
  // 30 x 0.02 / 3 is 0.2 units in the last step, and 0.2 units in 0.02 s is 10 units per second.
  EXPECT_NEAR(glm::length(v), 10.0f, 0.01f);
  EXPECT_NEAR(glm::dot(glm::normalize(v), engine::kRight), 1.0f, 1e-4f);
}

TEST_F(CarrierLaunchTest, ALaunchCurveHeldAtZeroKeepsTheShipAtTheStartAndItLeavesAtRest) {
  // A single key makes the curve 0 at all times, so the ship makes no progress while the launch
  // still runs for its full time.
  launch().launchCurve = {{{0.0f, 0.0f}}};
  start();
  frames(100, kStep);
  EXPECT_NEAR(object("Ship").position().x, 15.0f, 1e-4f);
  // 160 steps in all, so the launch ends by time even though the ship never came near the end
  // point.
  frames(60, kStep);
  ASSERT_EQ(launched_, 1);
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 1.0f);
  EXPECT_NEAR(glm::length(launchVelocity_), 0.0f, 1e-5f) << "it covered nothing in its last step";
}

TEST_F(CarrierLaunchTest, ALaunchWithoutAVehicleOrPointsIsRefused) {
  // The two calls fail for different reasons, the first for a null vehicle and the second for a
  // missing end point, and each logs the same warning, which gives the count of 2.
  launch().Launch(nullptr);
  launch().launchEnd = {};
  start();
  EXPECT_EQ(logCount(CarrierLaunch::kIncompleteLaunchWarning), 2);
  EXPECT_FALSE(launch().Launching());
  EXPECT_FALSE(body().isKinematic());
}

}  // namespace
}  // namespace game::zeltra
