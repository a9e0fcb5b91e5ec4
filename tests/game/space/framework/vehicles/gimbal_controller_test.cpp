/*
 * Turns a two-axis gimbal and checks its angles, its limits and what stops it. The base carries a
 * yaw pivot, and that carries the pitch pivot, so the angles are measured from the way the base
 * faces and not from world axes. Tests either track a world position, which also reports the angle
 * still left to the target, or add angles by hand. The level is replaced by hooks that count calls
 * and answer whether the ship is cloaked; the gimbal picks the cloak up in its update, so a frame
 * must pass after the flag changes.
 */
#include "game/space/framework/vehicles/gimbal_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/space/framework/space_fixture.h"
#include "game/space/framework/world/level_seam.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A turret base at (0, 0, 10) turned to face -z, with its yaw pivot and, on that, its pitch pivot half a
// unit up. The level it stands in is only a count of its steps and a cloak the test switches.
class GimbalControllerTest : public testing::SpaceFixture {
 protected:
  GimbalControllerTest() {
    // The hooks are in place before a scene is built, so the steps of the first gimbal are counted
    // too.
    LevelSeam& level = *engine_.system<LevelSeam>();
    level.createStep = [this](engine::Component&) { ++levelCreates_; };
    level.startStep = [this](engine::Component&, LevelInstance&) { ++levelStarts_; };
    // Reads the flag on each call, so a test can change it in the middle of a run.
    level.shipCloaked = [this] { return shipCloaked_; };
  }
  GimbalController& turret() {
    build([](engine::Scene& s) {
      engine::SceneObject& base = s.createObject("Base");
      base.setPosition({0.0f, 0.0f, 10.0f});
      // Turned half round, the base has its right side towards -x, which is why the target at x =
      // -10 counts as a positive yaw.
      base.setEulerAngles({0.0f, 180.0f, 0.0f});
      engine::SceneObject& yaw = s.createObject("Yaw", &base);
      engine::SceneObject& pitch = s.createObject("Pitch", &yaw);
      // Lifts the pitch pivot to a world height of 0.5, so a target at y = 0.5 needs no pitch at
      // all.
      pitch.setLocalPosition({0.0f, 0.5f, 0.0f});
      GimbalController& g = base.addComponent<GimbalController>();
      g.horizontalPivot = yaw.handle();
      g.verticalPivot = pitch.handle();
    });
    return component<GimbalController>("Base");
  }

  int levelCreates_ = 0;
  int levelStarts_ = 0;
  bool shipCloaked_ = false;
};

// One target with the angles it should lead to; negative pitch looks up, negative yaw is to the
// base's left. angleLeft is what the limits keep the gimbal from covering.
struct TrackCase {
  const char* name;
  Vec3 target;
  float yaw;  // degrees the gimbal ends at
  float pitch;
  float angleLeft;
};

class Tracking : public GimbalControllerTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(Tracking, SnapsTowardsTheTargetWithinTheLimits) {
  GimbalController& g = turret();
  // None of the cases expects -1, so a call that left this untouched would fail.
  float left = -1.0f;
  g.TrackPosition(GetParam().target, left, true);
  EXPECT_NEAR(g.HorizontalAngle(), GetParam().yaw, 1e-3f);
  EXPECT_NEAR(g.VerticalAngle(), GetParam().pitch, 1e-3f);
  EXPECT_NEAR(left, GetParam().angleLeft, 1e-2f);
}

// The base faces -z from z = 10; its pitch pivot sits at (0, 0.5, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, Tracking,
    ::testing::Values(TrackCase{"StraightAhead", {0.0f, 0.5f, 0.0f}, 0.0f, 0.0f, 0.0f},
                      TrackCase{"ToItsRight", {-10.0f, 0.5f, 10.0f}, 90.0f, 0.0f, 0.0f},
                      TrackCase{"UpAndLeft", {10.0f, 10.5f, 0.0f}, -45.0f, -35.264f, 0.0f},
                      TrackCase{"BehindIsBeyondTheYawLimit", {0.0f, 0.5f, 20.0f}, 90.0f, 0.0f, 90.0f},
                      TrackCase{"OverheadIsBeyondThePitchLimit", {0.0f, 100.5f, 10.0f}, 0.0f, -60.0f, 30.0f}),
    [](const ::testing::TestParamInfo<TrackCase>& row) { return std::string(row.param.name); });

TEST_F(GimbalControllerTest, TrackingWithoutSnappingTurnsAtItsSpeed) {
  GimbalController& g = turret();
  float left = 0.0f;
  // Gives the clock a frame length. The tracking call turns by that much at once, so the angle is
  // checked without another frame: 90 / 64 is about 1.41 degrees.
  frames(1);
  g.TrackPosition({-10.0f, 0.5f, 10.0f}, left, false);
  EXPECT_NEAR(g.HorizontalAngle(), 90.0f / 64.0f, 1e-4f) << "90 degrees a second, one frame of 1/64 s";
  EXPECT_NEAR(left, 90.0f - 90.0f / 64.0f, 1e-2f);
}

TEST_F(GimbalControllerTest, RotateAddsClampedAnglesAndAnUnconstrainedYawGoesRound) {
  GimbalController& g = turret();
  g.Rotate(30.0f, 20.0f);
  // Yaw adds up to 60; pitch would be 70 and stops at 60.
  g.Rotate(30.0f, 50.0f);
  EXPECT_NEAR(g.HorizontalAngle(), 60.0f, 1e-3f);
  EXPECT_NEAR(g.VerticalAngle(), 60.0f, 1e-3f) << "held at the pitch limit";
  // From 60 and 60 the sums are 160 and -140, each past a limit, so they end at 90 and -60.
  g.Rotate(100.0f, -200.0f);
  EXPECT_NEAR(g.HorizontalAngle(), 90.0f, 1e-3f);
  EXPECT_NEAR(g.VerticalAngle(), -60.0f, 1e-3f);
  // Without limits the yaw is not clamped but wrapped to stay within half a turn either way: 90 +
  // 120 = 210, less 360, is -150.
  g.noConstraintsHorizontal = true;
  g.Rotate(120.0f, 0.0f);
  EXPECT_NEAR(g.HorizontalAngle(), -150.0f, 1e-3f) << "210 taken as -150";
  g.ResetGimbal(true);
  EXPECT_NEAR(g.HorizontalAngle(), 0.0f, 1e-3f);
  EXPECT_NEAR(g.VerticalAngle(), 0.0f, 1e-3f);
}

TEST_F(GimbalControllerTest, WhileTheShipIsCloakedTheGimbalNeitherTurnsNorTracks) {
  GimbalController& g = turret();
  shipCloaked_ = true;
  // The gimbal only learns of the cloak in this frame.
  frames(1);
  EXPECT_TRUE(g.disabled);
  g.Rotate(30.0f, 20.0f);
  float left = 0.0f;
  g.TrackPosition({-10.0f, 0.5f, 10.0f}, left, true);
  EXPECT_EQ(g.HorizontalAngle(), 0.0f);
  EXPECT_EQ(g.VerticalAngle(), 0.0f);
  // A disabled gimbal overwrites the angle with a marker, so callers can tell that nothing was
  // tracked from a target that is dead ahead at 0.
  EXPECT_EQ(left, GimbalController::kNoAngle);
  shipCloaked_ = false;
  frames(1);
  g.Rotate(30.0f, 0.0f);
  EXPECT_NEAR(g.HorizontalAngle(), 30.0f, 1e-3f) << "free again once visible";
}

TEST_F(GimbalControllerTest, AGimbalRepeatsBothOfTheLevelsStepsATargetingGimbalOnlyTheCreation) {
  turret();
  frames(1);
  EXPECT_EQ(levelCreates_, 1);
  EXPECT_EQ(levelStarts_, 1);

  // Cleared so that the counts below belong to the second scene's gimbal alone.
  levelCreates_ = levelStarts_ = 0;
  build([](engine::Scene& s) { s.createObject("Sight").addComponent<TargetingGimbal>(); });
  frames(1);
  EXPECT_EQ(levelCreates_, 1);
  EXPECT_EQ(levelStarts_, 0);
  shipCloaked_ = true;
  frames(1);
  EXPECT_TRUE(component<TargetingGimbal>("Sight").disabled)
      << "it holds still under the cloak as every gimbal";
}

}  // namespace
}  // namespace game::zeltra
