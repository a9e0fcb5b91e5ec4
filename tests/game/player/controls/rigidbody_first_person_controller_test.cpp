/*
 * Checks how the first-person controller turns stick, jump and look input into walking, jumps and
 * rotation. The tests of the settings, the slope curve and the mouse look call those types alone,
 * with no scene. The others, apart from the bare one at the end, load a player on flat ground, let
 * it settle, write RunAxis, JumpAxis or LookAxis straight into the controller and then run frames.
 * A written input stays in force for every later frame until the test overwrites it, so tests that
 * want a single turn or a single jump must clear it themselves.
 */
#include "game/player/controls/rigidbody_first_person_controller.h"

#include <gtest/gtest.h>

#include "game/player/player_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

struct SpeedRow {
  Vec2 input;
  float expected;
};

// The rows with both axes set fix the priority: at (0.7, 0.7) the answer is the forward 8 and at
// (0.7, -0.7) the backward 4, never the strafing 3. Strafe speed applies when the stick has no
// forward or backward part.
TEST(MovementSettingsTest, TargetSpeedFollowsTheInputDirection) {
  // Strafing gets a speed of its own here, to tell it apart from walking backwards.
  const SpeedRow rows[] = {
      {{0.0f, 1.0f}, 8.0f}, {{0.0f, -1.0f}, 4.0f}, {{1.0f, 0.0f}, 3.0f},  {{-1.0f, 0.0f}, 3.0f},
      {{0.7f, 0.7f}, 8.0f}, {{0.7f, -0.7f}, 4.0f}, {{-0.2f, 0.9f}, 8.0f},
  };
  for (const SpeedRow& row : rows) {
    MovementSettings settings;
    settings.StrafeSpeed = 3.0f;
    // Zeroed so that a call which left the speed untouched fails the row instead of passing on a
    // value that was there before.
    settings.CurrentTargetSpeed = 0.0f;
    settings.UpdateDesiredTargetSpeed(row.input);
    EXPECT_EQ(settings.CurrentTargetSpeed, row.expected) << row.input.x << "," << row.input.y;
  }
}

// The backward call stores 4 and neither of the calls after it may replace it, so the target speed
// alone does not tell whether the stick is still pushed.
TEST(MovementSettingsTest, ZeroInputKeepsTheLastTargetSpeed) {
  MovementSettings settings;
  settings.UpdateDesiredTargetSpeed({0.0f, -1.0f});
  settings.UpdateDesiredTargetSpeed({0.0f, 0.0f});
  settings.UpdateDesiredTargetSpeed({1e-6f, 0.0f});  // below the dead length
  EXPECT_EQ(settings.CurrentTargetSpeed, 4.0f);
}

// Between 0 and 90 degrees the curve is 1 - 3t² + 2t³ with t = angle / 90. At 30 degrees t is 1/3,
// which gives 1 - 3/9 + 2/27, about 0.74; at 45 degrees it gives 0.5. Outside that range the end
// values hold: downhill angles get the full push, overhangs none.
TEST(SlopeCurveTest, DefaultCurveEasesFromFullPushOnFlatGroundToNoneOnAWall) {
  const MovementSettings settings;
  const struct {
    float angle;
    float multiplier;
  } rows[] = {{-120.0f, 1.0f}, {-45.0f, 1.0f}, {0.0f, 1.0f},  {30.0f, 1.0f - 3.0f / 9.0f + 2.0f / 27.0f},
              {45.0f, 0.5f},   {90.0f, 0.0f},  {135.0f, 0.0f}};
  for (const auto& row : rows) {
    EXPECT_NEAR(settings.SlopeCurveModifier.Evaluate(row.angle), row.multiplier, 1e-6f) << row.angle;
  }
}

TEST(MouseLookTest, ClampKeepsThePitchWithinItsLimitsWhateverTheInput) {
  MouseLook look;
  for (float pitch : {-170.0f, -91.0f, 91.0f, 170.0f}) {
    const engine::Quat clamped =
        glm::normalize(look.ClampRotationAroundXAxis(engine::angleAxis(pitch, engine::kRight)));
    const float expected = pitch < 0.0f ? -90.0f : 90.0f;
    const engine::Quat limit = engine::angleAxis(expected, engine::kRight);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product measures the match only between unit quaternions, which is why the clamped one is
    // normalized first.
    EXPECT_NEAR(std::abs(glm::dot(clamped, limit)), 1.0f, 1e-5f) << pitch;
  }
}

class ControllerTest : public testing::PlayerFixture {
 protected:
  // The look tests drag at the record's own rate, two degrees a pixel; the kit's player turns at a mouse's.
  void lookAtTheRecordsRate() {
    // The rates are read from a default-constructed MouseLook, so the drags in the look tests have
    // to be recalculated if those defaults change.
    const MouseLook record;
    controller().mouseLook.XSensitivity = record.XSensitivity;
    controller().mouseLook.YSensitivity = record.YSensitivity;
  }
  // Leaves out the vertical part, so that falling or jumping does not count as walking speed.
  float horizontalSpeed() {
    const Vec3 v = body().velocity();
    return glm::length(Vec3(v.x, 0.0f, v.z));
  }
};

// The player is loaded at its standing height, so half a second of physics must leave it within 2
// cm of there, neither sunk into the ground nor lifted off it.
TEST_F(ControllerTest, StandsOnTheGroundAndSleepsWhenStill) {
  loadPlayer(false);
  settle();
  EXPECT_TRUE(controller().Grounded());
  EXPECT_NEAR(player().position().y, kStandingY, 0.02f);
  EXPECT_TRUE(body().isSleeping());
  EXPECT_FALSE(controller().Running());
}

// The direction is in world space. The player is loaded with yaw 0, where forward is +z and right
// is +x, so stick y maps to z and stick x to x.
struct WalkRow {
  Vec2 input;
  Vec3 direction;
  float targetSpeed;
};

TEST_F(ControllerTest, WalksTheWayTheCameraFacesAtTheTargetSpeed) {
  const WalkRow rows[] = {{{0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 8.0f},
                          {{0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, 4.0f},
                          {{1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f},
                          {{-1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 4.0f}};
  for (const WalkRow& row : rows) {
    // Loaded anew for each row, so that no speed or target is carried over from the row before.
    loadPlayer(false);
    settle();
    controller().RunAxis = row.input;
    seconds(2.0f);
    const Vec3 v = body().velocity();
    EXPECT_NEAR(glm::dot(glm::normalize(Vec3(v.x, 0.0f, v.z)), row.direction), 1.0f, 1e-3f)
        << row.input.x << "," << row.input.y;
    // Pushed only below the target; drag takes it back a little between pushes.
    EXPECT_GT(horizontalSpeed(), 0.75f * row.targetSpeed);
    // For a target of 8 the two limits are 6 and 9.2, for a target of 4 they are 3 and 4.6. The
    // upper one leaves room for a push that starts just below the target and ends above it.
    EXPECT_LT(horizontalSpeed(), 1.15f * row.targetSpeed);
    EXPECT_EQ(controller().movementSettings.CurrentTargetSpeed, row.targetSpeed);
  }
}

TEST_F(ControllerTest, ReleasedStickCoastsToAStopAndSleeps) {
  loadPlayer(false);
  settle();
  controller().RunAxis = {0.0f, 1.0f};
  seconds(1.0f);
  controller().RunAxis = {0.0f, 0.0f};
  seconds(1.0f);
  // The target stays at 8 after the release, because zero input does not change it. The stop shows
  // in the body's sleep and speed instead.
  EXPECT_EQ(controller().movementSettings.CurrentTargetSpeed, 8.0f);
  EXPECT_TRUE(body().isSleeping());
  EXPECT_LT(horizontalSpeed(), 1.0f);
}

TEST_F(ControllerTest, JumpHeldForAFrameWithoutAPhysicsStepStillJumps) {
  loadPlayer(false);
  settle();
  // Find a frame with no physics step in it: the request must wait in the latch for the next one.
  for (;;) {
    const auto before = engine_.physicsStepCount();
    controller().JumpAxis = true;
    engine_.frame(kFrame);
    // A frame that did step may already have used the request, so the input and the latch are both
    // cleared and an idle frame passes before the next try.
    if (engine_.physicsStepCount() != before) {
      controller().JumpAxis = false;
      controller().m_Jump = false;
      engine_.frame(kFrame);
      continue;
    }
    break;
  }
  EXPECT_TRUE(controller().m_Jump);
  // Released before the next frame, so the jump that follows can come from the latch alone and not
  // from an input still held.
  controller().JumpAxis = false;
  engine_.frame(kFrame);
  EXPECT_TRUE(controller().Jumping());
  EXPECT_FALSE(controller().m_Jump);
  seconds(0.25f);
  // Leaving at 3 m/s, the player is about 0.75 - 0.31 = 0.44 m up after a quarter second, drag
  // aside, which clears the 0.3 m asked for.
  EXPECT_GT(player().position().y, kStandingY + 0.3f);
}

TEST_F(ControllerTest, HoldingJumpJumpsAgainAfterEachLanding) {
  // A jump of 30 N s on 10 kg leaves at 3 m/s and lands about 0.6 s later; landing and the next jump
  // fall in one physics step, so jumps are counted by take-offs.
  const struct {
    bool held;
    int jumps;
  } rows[] = {{true, 4}, {false, 1}};
  for (const auto& row : rows) {
    loadPlayer(false);
    settle();
    controller().JumpAxis = true;
    int jumps = 0;
    bool rising = false;
    // Three seconds hold about five jumps of 0.6 s each. The held row asks for at least four,
    // which leaves slack for the exact step in which each landing falls.
    for (int frame = 0; frame < 64 * 3; ++frame) {
      engine_.frame(kFrame);
      // The threshold is half the take-off speed. A jump counts when the speed crosses it upwards,
      // which also works when landing and take-off share a step, since the speed then goes
      // straight from falling to rising.
      const bool now = body().velocity().y > 1.5f;
      if (now && !rising) {
        ++jumps;
        // From the first take-off on, the input takes the row's value; with false no further jump
        // is requested, so the count must be exactly one.
        controller().JumpAxis = row.held;
      }
      rising = now;
    }
    if (row.held) {
      EXPECT_GE(jumps, row.jumps);
    } else {
      EXPECT_EQ(jumps, row.jumps);
    }
  }
}

// At two degrees a pixel, a drag of 46 asks for 92 degrees, just past the limit, and 1000 asks for
// 2000, several full turns. Both must end looking straight up, not over the top or wrapped round.
TEST_F(ControllerTest, PitchStopsAtNinetyDegreesWhateverTheDrag) {
  const struct {
    float drag;
    Vec3 looks;
  } rows[] = {{1000.0f, engine::kUp}, {-1000.0f, -engine::kUp}, {46.0f, engine::kUp},
              {-46.0f, -engine::kUp}, {95.0f, engine::kUp},     {-130.0f, -engine::kUp}};
  for (const auto& row : rows) {
    loadPlayer(false);
    settle();
    lookAtTheRecordsRate();
    controller().mouseLook.LookAxis = {0.0f, row.drag};
    engine_.frame(kFrame);
    // The drag is still set, so this second frame pushes further against the limit that was
    // already reached.
    engine_.frame(kFrame);
    EXPECT_NEAR(glm::dot(camera().forward(), row.looks), 1.0f, 1e-4f) << row.drag;
    // The body never pitches.
    EXPECT_NEAR(player().up().y, 1.0f, 1e-5f);
  }
}

TEST_F(ControllerTest, DragTurnsTheBodyAndPitchesOnlyTheCamera) {
  loadPlayer(false);
  settle();
  lookAtTheRecordsRate();
  controller().mouseLook.LookAxis = {45.0f, 15.0f};  // 90 degrees right, 30 up
  engine_.frame(kFrame);
  // Cleared because a drag left in place would be applied again in the next frame and double both
  // angles.
  controller().mouseLook.LookAxis = {0.0f, 0.0f};
  engine_.frame(kFrame);
  EXPECT_NEAR(player().eulerAngles().y, 90.0f, 1e-3f);
  // Looking up is a negative pitch and the angle is reported between 0 and 360, so 30 degrees up
  // reads as 330.
  EXPECT_NEAR(camera().localEulerAngles().x, 330.0f, 1e-3f);
}

// While the controller runs, the yaw comes from its look rotation, here the 30 degrees it was
// loaded with, and the 120 written to the transform is lost within a frame. Code that moves the
// player can set its position this way but not its facing.
TEST_F(ControllerTest, RotationSetAfterStartIsReplacedButPositionIsKept) {
  loadPlayer(false, 30.0f);
  settle();
  player().setLocalEulerAngles({0.0f, 120.0f, 0.0f});
  player().setLocalPosition({5.0f, kStandingY, 5.0f});
  engine_.frame(kFrame);
  EXPECT_NEAR(player().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(player().position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(player().position().z, 5.0f, 1e-3f);
}

TEST_F(ControllerTest, PausedGameIgnoresTheLookInput) {
  loadPlayer(false, 30.0f);
  settle();
  engine_.setTimeScale(0.0f);
  controller().mouseLook.LookAxis = {45.0f, 45.0f};
  player().setLocalEulerAngles({0.0f, 120.0f, 0.0f});
  engine_.frame(kFrame);
  // The 120 degrees set by hand survive, so the look is not merely without drag while time stands
  // still: it does not write its own rotation back either, as it does in a running game.
  EXPECT_NEAR(player().eulerAngles().y, 120.0f, 1e-3f);
  engine_.setTimeScale(1.0f);
}

TEST_F(ControllerTest, TurningWhileWalkingCarriesTheVelocityAlong) {
  loadPlayer(false);
  settle();
  controller().RunAxis = {0.0f, 1.0f};
  seconds(1.0f);
  // Released before the turn, so that the speed along x can come only from the old velocity being
  // turned and not from a new push.
  controller().RunAxis = {0.0f, 0.0f};
  lookAtTheRecordsRate();
  controller().mouseLook.LookAxis = {45.0f, 0.0f};  // a quarter turn right in one frame
  const float speed = horizontalSpeed();
  engine_.frame(kFrame);
  controller().mouseLook.LookAxis = {0.0f, 0.0f};
  const Vec3 v = body().velocity();
  // Walking along +z, a quarter turn right must leave the velocity along +x. The tenth allowed off
  // covers the drag during the turning frame.
  EXPECT_GT(v.x, 0.9f * speed);
  EXPECT_NEAR(v.z, 0.0f, 0.05f * speed);
}

TEST_F(ControllerTest, AirborneWithoutAirControlTheStickDoesNothing) {
  loadPlayer(false);
  settle();
  // Half a second of free fall covers about 1.2 m, so from 20 m up the ground stays far out of
  // reach for the whole test.
  player().setLocalPosition({0.0f, 20.0f, 0.0f});
  engine_.frame(kFrame);
  controller().RunAxis = {1.0f, 1.0f};
  seconds(0.5f);
  EXPECT_FALSE(controller().Grounded());
  EXPECT_LT(horizontalSpeed(), 1e-3f);
}

// The object carries the controller and nothing else. Eight frames take it through its start and
// its updates, where a throw would fail the test; beyond that it is enough that something was
// logged.
TEST_F(ControllerTest, WithoutCameraOrBodyLogsAndCarriesOn) {
  load("Bare", [](engine::Scene& s) {
    s.createObject("RigidBodyFPSController").addComponent<RigidbodyFirstPersonController>();
  });
  frames(8);
  ASSERT_FALSE(logLines_.empty());
}

}  // namespace
}  // namespace game
