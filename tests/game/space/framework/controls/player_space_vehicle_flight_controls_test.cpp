/*
 * Follows key, axis and pointer input through the fighter's flight controls to the steering,
 * movement and boost inputs held by the engines. The fixture adds an on-screen cursor with its
 * canvas, reticle and camera to the ship, then binds the ship again. Most tests set a switch or
 * the reticle's position directly, run a counted number of 1/64 s frames and compare with numbers
 * worked out by hand. Two parameterised suites cover steering by the reticle and levelling of the
 * wings; the last tests cover input that is disabled, a ship that is destroyed and a vehicle that
 * is refused.
 */
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/controls/flight_controls_fixture.h"
#include "game/space/framework/hud/hud_cursor.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// Turns a horizontal viewport offset into screen heights: the full width is about 1.78 of them.
constexpr float kAspect = 1280.0f / 720.0f;

class FlightControlsTest : public testing::FlightControlsFixture<PlayerSpaceVehicleFlightControls> {
 protected:
  void buildFighter(Vec3 angles = Vec3(0.0f)) {
    buildShip(angles);
    engine::SceneObject& hud = scene().createObject("Cursor", &ship());
    auto& cursor = hud.addComponent<HUDCursor>();
    cursor.canvas = engine::Handle<engine::Canvas>(&hud.addComponent<engine::Canvas>());
    cursor.cursorRect =
        engine::Handle<engine::UiRect>(&scene().createObject("Reticle", &hud).addComponent<engine::UiRect>());
    cursor.SetHUDCamera(
        engine::Handle<engine::Camera>(&scene().createObject("Eye").addComponent<engine::Camera>()));
    // The fixture bound the ship before the cursor existed. Binding it again lets the controls
    // pick the cursor up.
    controls().SetVehicle(&component<Vehicle>("Ship"));
    ASSERT_TRUE(controls().Initialized());
  }
  Vec3 steering() { return engines().SteeringInputs(); }
  engine::Vec2 cursorAt() { return engine::Vec2(component<HUDCursor>("Cursor").ViewportPosition()); }
  float throttle() { return engines().MovementInputs().z; }
  // The reticle's offset from the centre in screen heights.
  float reticleDistance() {
    // Viewport coordinates run from 0 to 1 on both axes, so x has to be scaled before the two can
    // be combined: a reticle at (0.6, 0.5) is 0.178 screen heights from the centre, not 0.1.
    const Vec3 r = controls().reticuleViewportPosition;
    return glm::length(engine::Vec2((r.x - 0.5f) * kAspect, r.y - 0.5f));
  }
};

TEST_F(FlightControlsTest, TheThrottleKeysRampItAndTheEnginesHoldItToTheirLimits) {
  buildFighter();
  // Half a second is 32 frames of 1/64 s, each adding 1/64.
  hold(engine::Key::Z, 0.5f);
  frames(1);
  EXPECT_NEAR(throttle(), 0.5f, 1e-4f) << "1 per second";
  frames(16);
  EXPECT_NEAR(throttle(), 0.5f, 1e-4f) << "left where it was";
  // Both keys are held for 16 frames. If they cancelled out, the throttle would stay at 0.5
  // instead of reaching 0.75.
  keys().setKey(engine::Key::X, true);
  hold(engine::Key::Z, 0.25f);
  keys().setKey(engine::Key::X, false);
  frames(1);
  EXPECT_NEAR(throttle(), 0.75f, 1e-4f) << "up wins when both are held";
  engines().maxMovementInputs.z = 0.8f;
  // Unlimited, this second would take the throttle from 0.75 to 1.75.
  hold(engine::Key::Z, 1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(throttle(), 0.8f);
  // 0.8 - 0.5 = 0.3. A ramp that had run on to 1.75 would come down to 1.25 and still read 0.8 at
  // the engines.
  hold(engine::Key::X, 0.5f);
  frames(1);
  EXPECT_NEAR(throttle(), 0.3f, 1e-4f) << "down from the held value, not from where the ramp would be";

  controls().setThrottle = true;
  // The raw axis skips the smoothing, so -0.4 arrives in full without a second of settling.
  controls().throttleAxisInput.getAxisRaw = true;
  keys().setAxis("Vertical", -0.4f);
  hold(engine::Key::Z, 0.25f);
  frames(1);
  EXPECT_FLOAT_EQ(throttle(), -0.4f) << "the axis alone sets it";
}

TEST_F(FlightControlsTest, BoostGoesOnOnThePressAndOffOnTheRelease) {
  buildFighter();
  const std::vector<float> boost = boostAcrossAPress(engine::Key::Tab, 4);
  EXPECT_EQ(boost, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.0f}));
  // A value that the key itself does not produce, so a 0 or 1 sent again on a later frame would be
  // noticed.
  engines().SetBoostInputs(Vec3(0.0f, 0.0f, 0.5f));
  frames(4);
  EXPECT_FLOAT_EQ(engines().BoostInputs().z, 0.5f) << "nothing is sent between the edges";
}

TEST_F(FlightControlsTest, TheReticleStaysOnACircleOnScreenAndTheCursorFollowsIt) {
  buildFighter();
  for (const engine::Vec2& push : {engine::Vec2(2000.0f, 0.0f), engine::Vec2(-900.0f, 1400.0f)}) {
    // Brings the pointer to the middle and lets a frame use up that movement. The reticle is then
    // recentred, so the push below is the one thing that moves it.
    keys().movePointer(engine::Vec2(640.0f, 360.0f));
    frames(1);
    controls().reticuleViewportPosition = {0.5f, 0.5f, 0.0f};
    keys().movePointer(engine::Vec2(640.0f, 360.0f) + push);
    frames(1);
    // The limit is round on screen, not in viewport units: pushed straight right, the reticle
    // stops 0.475 / 1.78 = 0.267 of the width from the centre, while straight up it could go 0.475
    // of the height.
    EXPECT_NEAR(reticleDistance(), 0.475f, 1e-4f);
    const Vec3 r = controls().reticuleViewportPosition;
    EXPECT_GT((r.x - 0.5f) * push.x, 0.0f) << "pushed the way the pointer went";
    EXPECT_LT(glm::distance(cursorAt(), engine::Vec2(r)), 1e-4f);
  }
}

struct ReticleCase {
  std::string name;
  float deadRadius;
  float up;     // the reticle's height above the centre, in screen heights
  float pitch;  // expected
};

class ReticleSteeringTest : public FlightControlsTest, public ::testing::WithParamInterface<ReticleCase> {};

// The expected pitch is the share of the way from the dead radius to the reach of 0.475, negated.
// With a dead radius of 0.1 and the reticle 0.2875 up, that is 0.1875 / 0.375 = 0.5. Where the
// dead radius equals the reach, the divisor would be zero; at 0.6 both differences turn negative
// and -0.2 / -0.125 would steer hard, so those rows insist on no steering.
TEST_P(ReticleSteeringTest, TheReticlesOffsetBeyondTheDeadRadiusSteers) {
  const ReticleCase& c = GetParam();
  buildFighter();
  controls().mouseDeadRadius = c.deadRadius;
  controls().reticuleViewportPosition = {0.5f, 0.5f + c.up, 0.0f};
  frames(1);
  EXPECT_NEAR(steering().x, c.pitch, 1e-4f) << "pushed up, the nose lifts: a negative pitch";
  EXPECT_NEAR(steering().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ReticleSteeringTest,
                         ::testing::Values(ReticleCase{"HalfWayOut", 0.0f, 0.2375f, -0.5f},
                                           ReticleCase{"InsideTheDeadRadius", 0.1f, 0.05f, 0.0f},
                                           ReticleCase{"HalfWayPastTheDeadRadius", 0.1f, 0.2875f, -0.5f},
                                           ReticleCase{"AtTheEdge", 0.0f, 0.475f, -1.0f},
                                           ReticleCase{"DeadRadiusCoversTheReach", 0.475f, 0.4f, 0.0f},
                                           ReticleCase{"DeadRadiusBeyondTheReach", 0.6f, 0.4f, 0.0f}),
                         [](const auto& row) { return row.param.name; });

TEST_F(FlightControlsTest, SteeringSignsForEachStyleLinkedOrNot) {
  struct Row {
    const char* name;
    bool mouse;
    bool linked;
    Vec3 expected;  // with the horizontal input at +0.5 and the vertical at +0.5
  };
  // The two styles differ in pitch: the same +0.5 gives -0.5 by mouse and +0.5 by keyboard.
  // Linking adds a roll opposite to the yaw in both.
  for (const Row& row :
       {Row{"mouse", true, false, {-0.5f, 0.5f, 0.0f}}, Row{"mouse linked", true, true, {-0.5f, 0.5f, -0.5f}},
        Row{"keyboard", false, false, {0.5f, 0.5f, 0.0f}},
        Row{"keyboard linked", false, true, {0.5f, 0.5f, -0.5f}}}) {
    buildFighter();
    controls().linkYawAndRoll = row.linked;
    controls().SetMouseInputEnabled(row.mouse);
    controls().keyboardSteeringEnabled = !row.mouse;
    // 0.5 each way for the mouse: the reticle up and to the right of the centre at 45 degrees in viewport
    // units (the direction's measure), 0.707 of its reach in screen heights (the amount's).
    const float side = std::sqrt(0.5f) * 0.475f / std::sqrt(kAspect * kAspect + 1.0f);
    // The offset is about 0.165 on each axis, which makes 0.165 x 2.04 = 0.336 screen heights, or
    // 0.707 of the reach. Split at 45 degrees, that leaves 0.5 for pitch and 0.5 for yaw.
    controls().reticuleViewportPosition = {0.5f + side, 0.5f + side, 0.0f};
    // The axes are fed in the mouse rows too, where the negative pitch shows that the keyboard's
    // +0.5 is ignored.
    keys().setAxis("Horizontal", 0.5f);
    settleAxis("Vertical", 0.5f);
    EXPECT_NEAR(steering().x, row.expected.x, 1e-3f) << row.name;
    EXPECT_NEAR(steering().y, row.expected.y, 1e-3f) << row.name;
    EXPECT_NEAR(steering().z, row.expected.z, 1e-3f) << row.name;
  }
}

TEST_F(FlightControlsTest, DeltaSteeringKeepsTheReticleCentredAndAStillPointerGivesNothing) {
  buildFighter();
  controls().SetMouseSteering(MouseSteeringType::DeltaPosition);
  keys().movePointer(engine::Vec2(640.0f, 360.0f));
  // The first frame takes in the jump to the middle, and the second sees a pointer at rest.
  frames(2);
  EXPECT_EQ(steering(), Vec3(0.0f));
  keys().movePointer(engine::Vec2(640.0f, 360.0f + 4.0f));  // 0.4 on Mouse Y: 0.3 of steering
  frames(1);
  EXPECT_NEAR(steering().x, -0.3f, 1e-4f);
  EXPECT_EQ(controls().reticuleViewportPosition, Vec3(0.5f, 0.5f, 0.0f));
  EXPECT_LT(glm::distance(cursorAt(), engine::Vec2(0.5f)), 1e-4f);
  // Steering lasts for the frame of the movement; the offset is not carried over as it is with a
  // reticle position.
  frames(1);
  EXPECT_EQ(steering(), Vec3(0.0f));
}

struct AutoRollCase {
  std::string name;
  Vec3 angles;
  // Limited to 0.2 either way: banked 60 degrees, -60 x 0.04 = -2.4 is clamped to -1, giving -0.2.
  // With the nose straight up no correction is expected, whatever the bank.
  float roll;  // the correction sent
};

class AutoRollTest : public FlightControlsTest, public ::testing::WithParamInterface<AutoRollCase> {};

TEST_P(AutoRollTest, TheWingsAreLevelledHalfASecondAfterTheLastRoll) {
  const AutoRollCase& c = GetParam();
  buildFighter(c.angles);
  controls().autoRollEnabled = true;
  controls().Roll(0.3f);
  // 31 frames are 0.484 s, just short of the half second counted from the Roll call. The next
  // frame completes 0.5 s and the correction goes out.
  frames(31);
  EXPECT_FLOAT_EQ(steering().z, 0.0f) << "postponed";
  frames(1);
  EXPECT_NEAR(steering().z, c.roll, 1e-4f);
}

// Banked 10 degrees to the left: 0.2 x clamp(-10 x 0.04) = -0.08, a roll back to the right.
INSTANTIATE_TEST_SUITE_P(Attitudes, AutoRollTest,
                         ::testing::Values(AutoRollCase{"Level", {0.0f, 40.0f, 0.0f}, 0.0f},
                                           AutoRollCase{"BankedLeft", {0.0f, 0.0f, 10.0f}, -0.08f},
                                           AutoRollCase{"BankedRight", {0.0f, 0.0f, -10.0f}, 0.08f},
                                           AutoRollCase{"BankedHard", {0.0f, 0.0f, 60.0f}, -0.2f},
                                           AutoRollCase{"NoseStraightUp", {-90.0f, 0.0f, 30.0f}, 0.0f}),
                         [](const auto& row) { return row.param.name; });

TEST_F(FlightControlsTest, DisablingTheInputLeavesTheEnginesIdle) {
  buildFighter();
  keys().setKey(engine::Key::Tab, true);
  keys().setAxis("Strafe Vertical", 1.0f);
  hold(engine::Key::Z, 0.5f);
  controls().reticuleViewportPosition = {0.6f, 0.6f, 0.0f};
  frames(1);
  // Each input has to be non-zero first, or the zeros below would prove nothing.
  ASSERT_NE(engines().MovementInputs(), Vec3(0.0f));
  ASSERT_NE(engines().BoostInputs(), Vec3(0.0f));
  ASSERT_NE(steering(), Vec3(0.0f));
  controls().DisableInput();
  // Read without a frame in between, so DisableInput itself must clear the engines. The boost key
  // and the strafe axis are still held during the four frames that follow.
  EXPECT_EQ(engines().MovementInputs(), Vec3(0.0f));
  EXPECT_EQ(engines().BoostInputs(), Vec3(0.0f));
  EXPECT_EQ(steering(), Vec3(0.0f));
  frames(4);
  EXPECT_EQ(engines().MovementInputs(), Vec3(0.0f)) << "and sends nothing more";
}

TEST_F(FlightControlsTest, AShipDestroyedUnderBoundControlsLeavesThemIdle) {
  buildFighter();
  // Levelling and a held throttle key give the controls work that concerns the ship on each frame,
  // also after it is gone.
  controls().autoRollEnabled = true;
  keys().setKey(engine::Key::Z, true);
  frames(2);
  scene().destroy(ship());
  frames(4);
  // The engines are reported as null once their ship is destroyed, while the initialized flag
  // stays set, so the flag alone does not mean that there are engines to use.
  EXPECT_EQ(controls().SpaceVehicleEngines(), nullptr);
  EXPECT_TRUE(controls().Initialized()) << "bound until a pilot rebinds it";
}

TEST_F(FlightControlsTest, AVehicleWithoutEnginesIsRefusedAndTheLogSaysSo) {
  buildFighter();
  controls().debugInitialization = true;
  Vehicle& bare = scene().createObject("Bare").addComponent<Vehicle>();
  controls().SetVehicle(&bare);
  EXPECT_FALSE(controls().Initialized());
  EXPECT_EQ(logCount("PlayerSpaceVehicleFlightControls failed to initialize - the required VehicleEngines3D "
                     "component was not found on the vehicle."),
            1);
  // Binding the first ship again succeeds after the refusal. Its earlier bindings were made with
  // logging off, hence the count of one.
  controls().SetVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(logCount("PlayerSpaceVehicleFlightControls component successfully initialized."), 1);
}

}  // namespace
}  // namespace game::zeltra
