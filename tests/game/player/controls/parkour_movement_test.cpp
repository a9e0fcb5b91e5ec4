/*
 * Runs a rigidbody runner over a bare track built in code: a floor and, on request, a wall at its
 * right or a ladder ahead. The tests put the runner into a state by hand, step frames and read its
 * public fields and velocity. Two clocks matter throughout: keys are read once a frame, mostly
 * 1/64 s long, while forces act in physics steps of 0.02 s, so a single frame may hold no step at
 * all. Longer frames of 1/32 s are used where the runner only has to fall and come to rest.
 */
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

// Walls and ladders get layers apart from the floor's default one, so each of the runner's three
// masks picks out one kind of object.
constexpr int kWallLayer = 8;
constexpr int kLadderLayer = 10;

// A runner standing on a floor box, with a wall one half unit to its right when asked.
class ParkourTest : public engine::testing::EngineFixture {
 protected:
  ParkourTest() {
    engine::installPhysics(engine_);
    engine::installInput(engine_);
  }

  // The runner starts in the air with its centre at y = 5 and stands with it at 1, so a test that
  // needs the ground must first let it fall. Each call loads a new scene; a reference from an
  // earlier call must not be used after it.
  playerMovement& build(bool wallOnRight, bool ladderAhead = false) {
    playerMovement* made = nullptr;
    load("Track", [&](engine::Scene& scene) {
      engine::SceneObject& floor = scene.createObject("Floor");
      // The box is 1 thick, so its top lies at y = 0.
      floor.setPosition({0.0f, -0.5f, 0.0f});
      floor.addComponent<engine::BoxCollider>(engine::Vec3(200.0f, 1.0f, 200.0f));
      if (wallOnRight) {
        engine::SceneObject& wall = scene.createObject("Wall");
        wall.setLayer(kWallLayer);
        // The near face is at x = 0.9 - 0.1 = 0.8, which leaves 0.3 to the side of the capsule.
        // The wall spans y from -2 to 8, so it is beside the runner from the start.
        wall.setPosition({0.9f, 3.0f, 0.0f});
        wall.addComponent<engine::BoxCollider>(engine::Vec3(0.2f, 10.0f, 200.0f));
      }
      if (ladderAhead) {
        engine::SceneObject& ladder = scene.createObject("Ladder");
        ladder.setLayer(kLadderLayer);
        // The near face is at z = 0.7, 0.2 in front of the capsule, and the ladder stands on the
        // floor and reaches y = 8.
        ladder.setPosition({0.0f, 4.0f, 0.8f});
        ladder.addComponent<engine::BoxCollider>(engine::Vec3(2.0f, 8.0f, 0.2f));
      }
      engine::SceneObject& body = scene.createObject("PlayerObj");
      body.setPosition({0.0f, 5.0f, 0.0f});
      body.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
      body.addComponent<engine::Rigidbody>();
      engine::SceneObject& look = scene.createObject("Orientation", &body);
      engine::SceneObject& cam = scene.createObject("fps cam", &body);
      engine::SceneObject& bar = scene.createObject("Energy");
      auto& runner = body.addComponent<playerMovement>();
      // Handles, masks and forces are filled in while the scene is still being built, so they are
      // set before the runner's first frame.
      runner.orientation = look.handle();
      runner.playerCam = cam.handle();
      runner.energyBar = engine::Handle<engine::HealthBar>(&bar.addComponent<engine::HealthBar>());
      runner.whatIsGround = engine::layerBit(engine::kDefaultLayer);
      runner.whatIsWall = engine::layerBit(kWallLayer);
      runner.whatIsLadder = engine::layerBit(kLadderLayer);
      runner.climbForce = 4000.0f;
      runner.maxClimbSpeed = 5.0f;
      runner.dashForce = 2000.0f;
      made = &runner;
    });
    return *made;
  }
};

TEST_F(ParkourTest, SpeedCapGrowsAfterTwoSecondsAndDecaysAfterTwoOverPointSix) {
  playerMovement& runner = build(false);
  // Without gravity the runner stays off the floor, and the speed is the one the test sets.
  runner.rb->setUseGravity(false);
  const float start = runner.baseSpeed;
  // One physics step at a time (1/64 s frames hold at most one 0.02 s step), speed held by hand.
  auto stepsUntil = [&](engine::Vec3 velocity, auto done) {
    const std::int64_t first = engine_.physicsStepCount();
    // The limit of 2000 frames ends the wait if the condition never comes; the step counts below
    // then fail instead of the test hanging.
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      // Set again before each frame, because the runner's own forces would otherwise change the
      // speed between steps.
      runner.rb->setVelocity(velocity);
      frames(1);
    }
    return engine_.physicsStepCount() - first;
  };
  const auto grown = stepsUntil({0.0f, 0.0f, 14.0f}, [&] { return runner.baseSpeed > start; });
  // 100 steps of 0.02 s make exactly 2.00 s, so the cap first grows on step 101.
  EXPECT_EQ(grown, 101) << "2.00 s is not yet past 2";
  const auto decayed = stepsUntil(engine::Vec3(0.0f), [&] { return runner.baseSpeed <= start; });
  // At rest each step counts 0.02 * 0.6 = 0.012 s, and 2 / 0.012 is 166.7. One step of slack
  // covers rounding in the sum.
  EXPECT_NEAR(static_cast<double>(decayed), 167.0, 1.0)
      << "0.012 s of accumulator per step passes 2 near the 167th";
}

TEST_F(ParkourTest, GroundedClearsThreePhysicsStepsAfterTheLastFloorContact) {
  playerMovement& runner = build(false);
  // Four seconds, enough to fall the 4 units and settle on the floor.
  frames(128, 1.0f / 32.0f);
  ASSERT_TRUE(runner.grounded);
  runner.object().setPosition({0.0f, 50.0f, 0.0f});
  // Kinematic, the body hangs where it was put and touches nothing, so only the grace keeps it
  // grounded.
  runner.rb->setKinematic(true);
  frames(1, 1.0f / 64.0f);
  frames(2, 1.0f / 64.0f);
  // Three frames make 0.047 s, under the grace; the three after them bring it to 0.094 s, well
  // past it.
  EXPECT_TRUE(runner.grounded) << "still inside the 0.06 s grace";
  frames(3, 1.0f / 64.0f);
  EXPECT_FALSE(runner.grounded);
}

TEST_F(ParkourTest, WallRunStartsInTheAirBesideAWallAndEndsWhenItIsGone) {
  playerMovement& runner = build(true);
  // Held at its starting height, the runner never lands, and a wall run needs it in the air.
  runner.rb->setKinematic(true);
  frames(2);
  EXPECT_TRUE(runner.isWallRight);
  EXPECT_TRUE(runner.isWallRunning);
  runner.object().setPosition({-20.0f, 5.0f, 0.0f});
  frames(2);
  EXPECT_FALSE(runner.isWallRunning);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "StopWallrun"), logLines_.end());
}

void press(engine::Engine& engine, engine::Key key, bool down) {
  engine::scriptedInput(engine)->setKey(key, down);
}

TEST_F(ParkourTest, DoubleTapOfForwardDashesOnlyInsideTheWindowAndOnlyWhenReady) {
  struct Row {
    const char* what;
    bool airborne;      // held up in the air, never grounded, so readyToDash stays clear
    int framesBetween;  // 1/64 s frames from the first press to the second
    bool expectReady;   // a dash clears it; nothing else can in the frame step
    int expectTaps;
  };
  // A dash spends the taps and leaves 0. When the presses are too far apart the first has lapsed,
  // so the second counts as 1. In the air both count, but the dash has to wait.
  const Row rows[] = {
      {"two presses 0.125 s apart on the ground dash", false, 8, false, 0},
      {"two presses 0.375 s apart do not", false, 24, true, 1},
      {"in the air the count stops at 2", true, 8, false, 2},
  };
  for (const Row& row : rows) {
    playerMovement& runner = build(false);
    if (row.airborne) {
      runner.rb->setKinematic(true);
      frames(2);
    } else {
      frames(128, 1.0f / 32.0f);
      ASSERT_TRUE(runner.readyToDash) << row.what;
    }
    press(engine_, engine::Key::W, true);
    frames(1);
    press(engine_, engine::Key::W, false);
    // One frame has already passed with the key down, so one fewer is left until the second press.
    frames(row.framesBetween - 1);
    press(engine_, engine::Key::W, true);
    frames(1);
    press(engine_, engine::Key::W, false);
    // The dash runs in the frame step, after that frame's physics steps could set readyToDash again.
    EXPECT_EQ(runner.readyToDash, row.expectReady) << row.what;
    EXPECT_EQ(runner.wTapTimes, row.expectTaps) << row.what;
  }
}

TEST_F(ParkourTest, AnAirborneDoubleTapDashesOnLandingBeforeTheReset) {
  playerMovement& runner = build(false);
  runner.object().setPosition({0.0f, 1.2f, 0.0f});  // a 0.2 drop: it lands about 0.2 s on, inside 0.3 s
  press(engine_, engine::Key::W, true);
  frames(1);
  press(engine_, engine::Key::W, false);
  frames(1);
  press(engine_, engine::Key::W, true);
  frames(1);
  press(engine_, engine::Key::W, false);
  ASSERT_EQ(runner.wTapTimes, 2);
  // The first press was read in frame 1 and this loop ends by frame 20, 19/64 = 0.297 s later.
  // That is still inside the 0.3 s window, so a count back at 0 comes from the dash and not from
  // the reset.
  for (int frame = 0; frame < 17 && runner.wTapTimes == 2; ++frame) frames(1);
  EXPECT_TRUE(runner.grounded);
  EXPECT_EQ(runner.wTapTimes, 0);
  // Two frames last 0.031 s and so hold at least one physics step, which the dash's force needs
  // before it shows as speed.
  frames(2);
  EXPECT_GT(runner.rb->velocity().z, 1.0f) << "the dash pushed forward";
}

TEST_F(ParkourTest, LadderAheadWithForwardInputClimbs) {
  struct Row {
    bool forward;
    bool expectStopped;
  };
  for (const Row row : {Row{true, true}, Row{false, false}}) {
    playerMovement& runner = build(false, true);
    frames(64, 1.0f / 32.0f);
    const float startY = runner.object().position().y;
    press(engine_, engine::Key::W, row.forward);
    // Half a second of climbing. The 0.1 margin on the height below keeps small settling movements
    // from passing as a climb.
    frames(32);
    EXPECT_EQ(runner.alreadyStoppedAtLadder, row.expectStopped) << row.forward;
    EXPECT_EQ(runner.y, 0.0f) << "climbing takes the forward input away; without it there is none";
    EXPECT_EQ(runner.object().position().y > startY + 0.1f, row.forward) << row.forward;
    // The input belongs to the engine and outlasts the scene, so a key left down would carry over
    // into the next row.
    press(engine_, engine::Key::W, false);
  }
}

TEST_F(ParkourTest, WallJumpNeedsAnAirJumpAndPushesByTheKeysHeld) {
  struct Row {
    const char* what;
    bool resetOnWall;  // a wall on the right restores the air jumps only with this set
    engine::Key held;  // None: no key
    bool expectJump;
    float expectUpSign;    // of the vertical speed after the jump
    float expectSideSign;  // of the sideways speed (x, the wall being on +x)
  };
  const Row rows[] = {
      {"no air jump left: the press does nothing", false, engine::Key::None, false, 0.0f, 0.0f},
      {"up and forward off a right wall", true, engine::Key::None, true, 1.0f, 0.0f},
      {"A held pushes away from the right wall and down", true, engine::Key::A, true, -1.0f, -1.0f},
  };
  for (const Row& row : rows) {
    playerMovement& runner = build(true);
    runner.resetDoubleJumpsOnWall = row.resetOnWall;
    // With gravity off, the sign of the vertical speed comes from the jump and not from falling.
    runner.rb->setUseGravity(false);
    frames(2);
    ASSERT_TRUE(runner.isWallRunning) << row.what;
    // Exactly one wall jump is allowed, so a jump shows as 0 left and a refused press as 1.
    runner.wallJumpsLeft = 1;
    // Clears any speed picked up during the two frames above, so the jump is measured from rest.
    runner.rb->setVelocity(engine::Vec3(0.0f));
    if (row.held != engine::Key::None) press(engine_, row.held, true);
    engine::scriptedInput(engine_)->setButton("Jump", true);
    frames(1);
    engine::scriptedInput(engine_)->setButton("Jump", false);
    EXPECT_EQ(runner.wallJumpsLeft, row.expectJump ? 0 : 1) << row.what;
    EXPECT_EQ(runner.readyToJump, !row.expectJump) << row.what;
    frames(2);  // at least one physics step takes the jump's forces
    if (row.held != engine::Key::None) press(engine_, row.held, false);
    const engine::Vec3 v = runner.rb->velocity();
    // Speeds within 0.5 of zero count as none, so slight drift does not pass for a push.
    auto sign = [](float f) { return f > 0.5f ? 1.0f : (f < -0.5f ? -1.0f : 0.0f); };
    EXPECT_EQ(sign(v.y), row.expectUpSign) << row.what << " vy " << v.y;
    EXPECT_EQ(sign(v.x), row.expectSideSign) << row.what << " vx " << v.x;
    EXPECT_EQ(v.z > 0.5f, row.expectJump) << row.what << " forward";
  }
}

}  // namespace
}  // namespace game
