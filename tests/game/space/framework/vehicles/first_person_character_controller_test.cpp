/*
 * Walks a character over a flat square of ground and checks its speeds, jumps, falls, footsteps
 * and pushes. Each test builds the world, lets the walker settle for a few frames, then feeds it
 * inputs either directly or through the player's keyboard component. Results are read from two
 * places: the mover's velocity tells how the walker really moved after collisions, while moveDir,
 * jump and the step counters show what the controller intends. Loops that wait for an event are
 * capped in frames, so a walker that never lands fails the test instead of hanging it.
 */
#include "game/space/framework/vehicles/first_person_character_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/controls/player_first_person_character_input.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// Half the capsule's 1.8 height is 0.9; the other 0.05 is the gap between capsule and ground.
constexpr float kStandingY = 0.95f;  // the capsule's centre, standing on the ground's top at 0
constexpr float kGroundHalf = 30.0f;

// A walker on a square of ground (top at y = 0, edges at +-30), looking along +z.
class CharacterTest : public testing::SpaceFixture {
 protected:
  void buildWorld(Vec3 walkerAt = {0.0f, kStandingY, 0.0f}) {
    build([walkerAt](engine::Scene& s) {
      engine::SceneObject& ground = s.createObject("Ground");
      // The ground box is 1 thick, so its centre goes half a unit down to bring the top to y = 0.
      ground.setPosition({0.0f, -0.5f, 0.0f});
      ground.addComponent<engine::BoxCollider>(Vec3(2.0f * kGroundHalf, 1.0f, 2.0f * kGroundHalf));
      engine::SceneObject& walker = s.createObject("Walker");
      walker.setPosition(walkerAt);
      walker.addComponent<engine::CharacterMover>(0.4f, 1.8f, Vec3(0.0f));
      walker.addComponent<engine::SoundSource>();
      walker.addComponent<FirstPersonCharacterController>();
      walker.addComponent<Vehicle>();
    });
    // Eight frames, 0.125 s, bring a walker placed at standing height to rest on the ground, while
    // one dropped from 4 units up is still falling.
    frames(8);
  }
  FirstPersonCharacterController& walker() { return component<FirstPersonCharacterController>("Walker"); }
  Vec3 velocity() { return walker().CharacterController()->velocity(); }
  float horizontalSpeed() {
    const Vec3 v = velocity();
    return glm::length(glm::vec2(v.x, v.z));
  }
};

// One row of input and the velocity it should give; the walking speed is 5 and the running speed
// 10.
struct SpeedCase {
  std::string name;
  Vec3 input;
  bool running;
  bool vertical;
  Vec3 expected;  // the velocity once under way
};

class CharacterSpeedTest : public CharacterTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CharacterSpeedTest, AnyInputOnTheGroundMovesAtFullSpeed) {
  const SpeedCase& c = GetParam();
  buildWorld();
  walker().enableVerticalMovement = c.vertical;
  walker().SetRunning(c.running);
  walker().SetMovementInputs(c.input.x, c.input.y, c.input.z);
  frames(16);
  const Vec3 v = velocity();
  EXPECT_NEAR(v.x, c.expected.x, 0.05f);
  EXPECT_NEAR(v.z, c.expected.z, 0.05f);
  // On the ground the vertical velocity is left unchecked, because the walker is being pressed
  // down there and it says nothing about the input.
  if (c.vertical) {
    EXPECT_NEAR(v.y, c.expected.y, 0.05f) << "no gravity or ground hold when free";
  }
}

// The share of each axis when walking speed 5 is split evenly over two: about 3.54.
const float kDiagonal = 5.0f / std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(
    Inputs, CharacterSpeedTest,
    ::testing::Values(
        SpeedCase{"DiagonalIsNotFaster", {1.0f, 0.0f, 1.0f}, false, false, {kDiagonal, 0.0f, kDiagonal}},
        SpeedCase{"AGentlePushStillWalks", {0.2f, 0.0f, 0.0f}, false, false, {5.0f, 0.0f, 0.0f}},
        SpeedCase{"Running", {0.0f, 0.0f, -1.0f}, true, false, {0.0f, 0.0f, -10.0f}},
        SpeedCase{"FreeMovementScalesWithTheInput", {0.0f, 0.5f, 0.2f}, false, true, {0.0f, 2.5f, 1.0f}}),
    [](const auto& row) { return row.param.name; });

TEST_F(CharacterTest, AJumpAskedForInTheAirWaitsForTheGround) {
  buildWorld({0.0f, 4.0f, 0.0f});
  ASSERT_FALSE(walker().CharacterController()->isGrounded());
  // Sets a request that stays up until the controller finds ground under the walker; Jumping turns
  // true only when the request is used.
  walker().Jump();
  frames(4);
  EXPECT_TRUE(walker().jump) << "still waiting while falling";
  EXPECT_FALSE(walker().Jumping());
  // The lowest height reached shows where the jump began: a jump started in mid-air would leave it
  // well above standing height.
  float lowest = object("Walker").position().y;
  for (int i = 0; i < 200 && !walker().Jumping(); ++i) {
    frames(1);
    lowest = std::min(lowest, object("Walker").position().y);
  }
  ASSERT_TRUE(walker().Jumping());
  EXPECT_NEAR(lowest, kStandingY, 0.1f) << "it jumped on touching the ground";
  EXPECT_FALSE(walker().jump);
  frames(2);
  EXPECT_GT(velocity().y, 0.0f);
  for (int i = 0; i < 200 && walker().Jumping(); ++i) frames(1);
  EXPECT_FALSE(walker().Jumping()) << "the landing ends the jump";
  // Landing moves the next footstep to at least half a unit past the current step cycle, so that
  // no step follows at once on the landing.
  EXPECT_GE(walker().NextStep(), walker().StepCycle() + 0.5f - 1e-4f)
      << "the landing holds the next footstep back";
}

TEST_F(CharacterTest, WalkingOffAnEdgeStartsTheFallFromRest) {
  // The walker starts 0.6 from the edge and needs only about 0.2 s at 5 units per second to get
  // its 0.4 radius clear of it, far less than the 100 frames allowed.
  buildWorld({0.0f, kStandingY, kGroundHalf - 0.6f});
  walker().SetMovementInputs(0.0f, 0.0f, 1.0f);
  for (int i = 0; i < 100 && walker().CharacterController()->isGrounded(); ++i) frames(1);
  ASSERT_FALSE(walker().CharacterController()->isGrounded());
  // On the ground moveDir.y holds the steady downward push. It has to be cleared when the ground
  // is lost, or the fall would begin at that speed.
  frames(1);
  // One frame of doubled gravity, not the push that held it to the ground.
  EXPECT_GT(walker().moveDir.y, -walker().stickToGroundForce * 0.5f);
  EXPECT_LT(walker().moveDir.y, 0.0f);
}

TEST_F(CharacterTest, FootstepsFollowTheStepCycleAndASingleClipStillPlays) {
  buildWorld();
  auto clip = engine::registerClip(engine_.resources(), "Sounds/Step", 0.1f);
  // A list of one is the edge case for choosing a clip: there is no other to change to, and it
  // must still reach the sound source.
  walker().footstepSounds = {clip};
  walker().SetMovementInputs(0.0f, 0.0f, 1.0f);
  int steps = 0;
  float lastNext = walker().NextStep();
  for (int i = 0; i < 128; ++i) {
    frames(1);
    // NextStep moves on only when a step is taken here, as the walker stays on the ground, so each
    // change is counted as one footstep.
    if (walker().NextStep() != lastNext) {
      ++steps;
      EXPECT_NEAR(walker().NextStep() - walker().StepCycle(), walker().stepInterval, 1e-4f);
      lastNext = walker().NextStep();
    }
  }
  // Two seconds at 5 units per second with a step cycle of velocity plus speed: 20 units, 4 steps of 5.
  EXPECT_NEAR(walker().StepCycle(), 20.0f, 1.0f);
  EXPECT_NEAR(steps, 4, 1);
  EXPECT_EQ(component<engine::SoundSource>("Walker").clip(), clip);
}

// The push is a share of the walker's own velocity, so a walker stopped dead by a crate gives it none: it
// has to slide along it.
TEST_F(CharacterTest, OnlyLooseBodiesArePushed) {
  for (const bool kinematic : {false, true}) {
    buildWorld();
    engine::SceneObject& crate = scene().createObject("Crate");
    // The crate's near face is at z = 1.1, so the walker's front meets it at about z = 0.7.
    const Vec3 crateAt{0.0f, 0.5f, 1.6f};
    crate.setPosition(crateAt);
    crate.addComponent<engine::BoxCollider>(Vec3(1.0f));
    crate.addComponent<engine::Rigidbody>().setKinematic(kinematic);
    // The slant gives about 2.6 units per second sideways and 4.3 forward. The walker reaches the
    // crate after some 10 of the 24 frames, near x = 0.4 and so still in front of it, and slides
    // along it for the rest.
    walker().SetMovementInputs(0.6f, 0.0f, 1.0f);
    frames(24);
    if (kinematic) {
      EXPECT_NEAR(glm::distance(crate.position(), crateAt), 0.0f, 1e-4f);
    } else {
      EXPECT_GT(glm::distance(crate.position(), crateAt), 0.01f) << "walked into, it gives way";
    }
  }
}

TEST_F(CharacterTest, ThePlayerInputWalksRunsAndJumps) {
  buildWorld();
  auto& in = scene().createObject("Input").addComponent<PlayerFirstPersonCharacterInput>();
  // Handing over a vehicle makes the input look for the walker's controller on it; Initialized
  // tells whether it found one.
  in.SetVehicle(&component<Vehicle>("Walker"));
  ASSERT_TRUE(in.Initialized());
  keys().setKey(engine::Key::W, true);
  keys().setKey(engine::Key::LeftShift, true);
  frames(32);
  EXPECT_NEAR(velocity().z, 10.0f, 0.05f);
  EXPECT_FLOAT_EQ(walker().input.y, 0.0f) << "no vertical strafe unless enabled";
  keys().setKey(engine::Key::LeftShift, false);
  // The running key is read while walking, so letting go of it brings the speed down from 10 to 5
  // without stopping.
  frames(4);
  EXPECT_NEAR(velocity().z, 5.0f, 0.05f);
  keys().setKey(engine::Key::Space, true);
  frames(3);
  EXPECT_TRUE(walker().Jumping());

  Vehicle& bare = scene().createObject("Bare").addComponent<Vehicle>();
  // The failure is logged because this flag is set; the input also gives up the walker it had and
  // reports itself as not initialized.
  in.debugInitialization = true;
  in.SetVehicle(&bare);
  EXPECT_FALSE(in.Initialized());
  EXPECT_EQ(logCount("PlayerFirstPersonCharacterInput failed to initialize - the required "
                     "FirstPersonCharacterController component was not found on the vehicle."),
            1);
}

}  // namespace
}  // namespace game::zeltra
