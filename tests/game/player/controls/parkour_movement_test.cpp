#include "game/player/controls/parkour_movement.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/ui/health_bar.h"
#include "game/player/controls/wall_run.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

constexpr int kWallLayer = 8;

// A runner standing on a floor box, with a wall one half unit to its right when asked.
class ParkourTest : public engine::testing::EngineFixture {
 protected:
  ParkourTest() {
    engine::installPhysics(engine_);
    engine::installInput(engine_);
  }

  playerMovement& build(bool wallOnRight) {
    playerMovement* made = nullptr;
    load("Track", [&](engine::Scene& scene) {
      engine::SceneObject& floor = scene.createObject("Floor");
      floor.setPosition({0.0f, -0.5f, 0.0f});
      floor.addComponent<engine::BoxCollider>(engine::Vec3(200.0f, 1.0f, 200.0f));
      if (wallOnRight) {
        engine::SceneObject& wall = scene.createObject("Wall");
        wall.setLayer(kWallLayer);
        wall.setPosition({0.9f, 3.0f, 0.0f});
        wall.addComponent<engine::BoxCollider>(engine::Vec3(0.2f, 10.0f, 200.0f));
      }
      engine::SceneObject& body = scene.createObject("PlayerObj");
      body.setPosition({0.0f, 5.0f, 0.0f});
      body.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
      body.addComponent<engine::Rigidbody>();
      engine::SceneObject& look = scene.createObject("Orientation", &body);
      engine::SceneObject& cam = scene.createObject("fps cam", &body);
      engine::SceneObject& bar = scene.createObject("Energy");
      auto& runner = body.addComponent<playerMovement>();
      runner.orientation = look.handle();
      runner.playerCam = cam.handle();
      runner.energyBar = engine::Handle<engine::HealthBar>(&bar.addComponent<engine::HealthBar>());
      runner.whatIsGround = engine::layerBit(engine::kDefaultLayer);
      runner.whatIsWall = engine::layerBit(kWallLayer);
      made = &runner;
    });
    return *made;
  }
};

TEST_F(ParkourTest, SpeedCapGrowsAfterTwoSecondsAndDecaysAfterTwoOverPointSix) {
  playerMovement& runner = build(false);
  runner.rb->setUseGravity(false);
  const float start = runner.baseSpeed;
  // One physics step at a time (1/64 s frames hold at most one 0.02 s step), speed held by hand.
  auto stepsUntil = [&](engine::Vec3 velocity, auto done) {
    const std::int64_t first = engine_.physicsStepCount();
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      runner.rb->setVelocity(velocity);
      frames(1);
    }
    return engine_.physicsStepCount() - first;
  };
  const auto grown = stepsUntil({0.0f, 0.0f, 14.0f}, [&] { return runner.baseSpeed > start; });
  EXPECT_EQ(grown, 101) << "2.00 s is not yet past 2";
  const auto decayed = stepsUntil(engine::Vec3(0.0f), [&] { return runner.baseSpeed <= start; });
  EXPECT_NEAR(static_cast<double>(decayed), 167.0, 1.0) << "0.012 s of accumulator per step passes 2 near the 167th";
}

TEST_F(ParkourTest, GroundedClearsThreePhysicsStepsAfterTheLastFloorContact) {
  playerMovement& runner = build(false);
  frames(128, 1.0f / 32.0f);
  ASSERT_TRUE(runner.grounded);
  runner.object().setPosition({0.0f, 50.0f, 0.0f});
  runner.rb->setKinematic(true);
  frames(1, 1.0f / 64.0f);
  frames(2, 1.0f / 64.0f);
  EXPECT_TRUE(runner.grounded) << "still inside the 0.06 s grace";
  frames(3, 1.0f / 64.0f);
  EXPECT_FALSE(runner.grounded);
}

TEST_F(ParkourTest, WallRunStartsInTheAirBesideAWallAndEndsWhenItIsGone) {
  playerMovement& runner = build(true);
  runner.rb->setKinematic(true);
  frames(2);
  EXPECT_TRUE(runner.isWallRight);
  EXPECT_TRUE(runner.isWallRunning);
  runner.object().setPosition({-20.0f, 5.0f, 0.0f});
  frames(2);
  EXPECT_FALSE(runner.isWallRunning);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "StopWallrun"), logLines_.end());
}

}  // namespace
}  // namespace game
