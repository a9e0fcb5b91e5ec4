/*
 * Plays the on-screen controls of a loaded player with scripted fingers, pointer and keys, and
 * follows each input to where it ends: the touch field's drag, the controller's run, jump and look
 * values, or the rifle's trigger flag. Frames are stepped by hand between inputs, because what
 * falls within one frame decides the result. Finger ids keep touches apart when several are down
 * at once. The final test switches off one control at a time to show how far the copying into the
 * controller still gets.
 */
#include "game/player/controls/on_screen_controls.h"

#include <gtest/gtest.h>

#include "engine/ui/virtual_stick.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/player_fixture.h"

namespace game {
namespace {

using engine::Vec2;

class OnScreenControlsTest : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    loadPlayer(true);
    settle();
  }
  FixedTouchField& field() { return *object("Panel").getComponent<FixedTouchField>(); }
  bool jumpHeld() { return object("JumpButton").getComponent<FixedButton>()->Pressed; }
  // Somewhere on the touch field that no other control covers.
  Vec2 freeSpot() { return engine::screenSize(engine_) * Vec2(0.5f, 0.7f); }
};

TEST_F(OnScreenControlsTest, TouchFieldGivesEachFramesDragInPixels) {
  const Vec2 start = freeSpot();
  // Pressed and moved within one frame: the first frame reads the drag since the press.
  input().movePointer(start);
  input().pressPointer();
  input().movePointer(start + Vec2(12.0f, -4.0f));
  frames(1);
  EXPECT_TRUE(field().Pressed);
  EXPECT_EQ(field().TouchDist, Vec2(12.0f, -4.0f));
  input().movePointer(start + Vec2(20.0f, 0.0f));
  frames(1);
  // The distance is counted from the last frame, not from the press: (20, 0) less (12, -4) gives
  // (8, 4).
  EXPECT_EQ(field().TouchDist, Vec2(8.0f, 4.0f));
  frames(1);  // resting still
  EXPECT_EQ(field().TouchDist, Vec2(0.0f));
  input().movePointer(start + Vec2(30.0f, 0.0f));
  input().releasePointer();
  frames(1);
  EXPECT_FALSE(field().Pressed);
  // The last move, from 20 to 30, comes in the same frame as the release and is not reported as a
  // drag.
  EXPECT_EQ(field().TouchDist, Vec2(0.0f));
}

TEST_F(OnScreenControlsTest, TouchFieldFollowsItsOwnFingerBesideTheJoystick) {
  const Vec2 stick = centreOf("Fixed Joystick");
  input().beginTouch(0, stick);
  frames(1);
  // The second finger lands while the first still holds the stick. The two then move by different
  // amounts, so a field that followed the wrong finger would read (40, 0).
  input().beginTouch(1, freeSpot());
  frames(1);
  input().moveTouch(0, stick + Vec2(40.0f, 0.0f));
  input().moveTouch(1, freeSpot() + Vec2(-6.0f, 10.0f));
  frames(1);
  EXPECT_EQ(field().TouchDist, Vec2(-6.0f, 10.0f));
  EXPECT_GT(object("Fixed Joystick").getComponent<engine::VirtualStick>()->horizontal(), 0.0f);
}

TEST_F(OnScreenControlsTest, DragOnTheFieldTurnsThePlayer) {
  const float yaw = player().eulerAngles().y;
  input().movePointer(freeSpot());
  input().pressPointer();
  frames(1);
  for (int i = 0; i < 4; ++i) {
    // Each position is measured from the same spot, so every frame drags 5 pixels further and four
    // frames make 20.
    input().movePointer(freeSpot() + Vec2(5.0f * static_cast<float>(i + 1), 0.0f));
    frames(1);
  }
  input().releasePointer();
  // The spare frames let a drag that reaches the controller a frame late still turn the player
  // before the yaw is read.
  frames(3);
  // 20 pixels at the player's rate, whichever frame each drag reached the controller in.
  EXPECT_NEAR(player().eulerAngles().y, yaw + 20.0f * controller().mouseLook.XSensitivity, 1e-3f);
}

TEST_F(OnScreenControlsTest, JumpButtonHoldsJumpAxisWhileHeld) {
  input().beginTouch(0, centreOf("JumpButton"));
  frames(1);
  for (int i = 0; i < 40; ++i) {
    // The axis has to stay set through all 40 frames; a button that only reported the moment of
    // the press would fail on a later pass.
    frames(1);
    ASSERT_TRUE(jumpHeld());
    ASSERT_TRUE(controller().JumpAxis) << i;
  }
  input().endTouch(0, centreOf("JumpButton"));
  // Two frames, so the result does not hang on whether the button or the code that copies it runs
  // first.
  frames(2);
  EXPECT_FALSE(controller().JumpAxis);
}

TEST_F(OnScreenControlsTest, FireButtonHoldsTheRiflesTrigger) {
  const Vec2 fire = centreOf("FireButton");
  // Finger 3 with no other finger down: the button must accept whichever id touches it, not just
  // 0.
  input().beginTouch(3, fire);
  frames(1);
  EXPECT_TRUE(AutomaticGunScriptKavo::state().OktoShoot);
  input().endTouch(3, fire);
  frames(1);
  EXPECT_FALSE(AutomaticGunScriptKavo::state().OktoShoot);
  // Down and up within one frame leaves it clear.
  input().beginTouch(4, fire);
  input().endTouch(4, fire);
  frames(1);
  EXPECT_FALSE(AutomaticGunScriptKavo::state().OktoShoot);
}

// F holds the button as a second finger would: the trigger lets go only when neither holds it.
TEST_F(OnScreenControlsTest, TheFireKeyHoldsTheButtonBesideTheFinger) {
  const Vec2 fire = centreOf("FireButton");
  // Bound by reference to the shared state, so each check below reads the flag as it stands at
  // that moment.
  const bool& trigger = AutomaticGunScriptKavo::state().OktoShoot;
  input().setKey(engine::Key::F, true);
  frames(1);
  EXPECT_TRUE(trigger);
  input().beginTouch(0, fire);
  frames(1);
  input().endTouch(0, fire);
  frames(1);
  EXPECT_TRUE(trigger) << "the finger lifted, the key still down";
  // Now the other way round: a new finger goes down before the key is let go, so the finger is the
  // last to hold the trigger.
  input().beginTouch(1, fire);
  frames(1);
  input().setKey(engine::Key::F, false);
  frames(1);
  EXPECT_TRUE(trigger) << "the key up, the finger still down";
  input().endTouch(1, fire);
  frames(1);
  EXPECT_FALSE(trigger);
  // Down and up within one frame holds nothing.
  input().setKey(engine::Key::F, true);
  input().setKey(engine::Key::F, false);
  frames(1);
  EXPECT_FALSE(trigger);
}

TEST_F(OnScreenControlsTest, HeldFireButtonEmptiesThePlayersRifle) {
  auto& rifle = *object("AutomaticRifle").getComponent<AutomaticGunScriptKavo>();
  input().beginTouch(0, centreOf("FireButton"));
  seconds(1.0f);
  // Only a drop is asked for, not a number of shots, so the test does not depend on the rate of
  // fire.
  EXPECT_LT(rifle.currentAmmo, rifle.ammo);
  input().endTouch(0, centreOf("FireButton"));
  frames(1);
  // Taken a frame after the finger lifts, so a shot fired in the release frame is already counted
  // and the next second must add none.
  const int left = rifle.currentAmmo;
  seconds(1.0f);
  EXPECT_EQ(rifle.currentAmmo, left);
}

TEST_F(OnScreenControlsTest, JoystickSteersAndKeyboardStandsInWhileItRests) {
  const Vec2 stick = centreOf("Fixed Joystick");
  input().beginTouch(0, stick);
  frames(1);
  input().moveTouch(0, stick + Vec2(0.0f, 60.0f));
  frames(2);
  // The stick's direction has to arrive unchanged, hence the exact comparison; the check after it
  // rules out both being zero.
  EXPECT_EQ(controller().RunAxis, object("Fixed Joystick").getComponent<engine::VirtualStick>()->direction());
  EXPECT_GT(controller().RunAxis.y, 0.5f);
  input().endTouch(0, stick + Vec2(0.0f, 60.0f));
  frames(2);
  EXPECT_EQ(controller().RunAxis, Vec2(0.0f));

  // The finger is off the stick by now, so the keyboard's axis and button are what drive the
  // controller.
  input().setAxis("Horizontal", -1.0f);
  input().setButton("Jump", true);
  frames(40);
  EXPECT_LT(controller().RunAxis.x, 0.0f);
  EXPECT_TRUE(controller().JumpAxis);
}

// Has no SetUp of its own, since each row below loads the player anew with a different control
// switched off.
class MissingControlTest : public testing::PlayerFixture {};

// The rows follow the order of the lookup: joystick, jump button, touch field. The first one
// missing ends the copying for itself and those after it. Without the jump button, for example,
// the run axis is still copied while jump and look keep what they had.
TEST_F(MissingControlTest, LookupStopsAtTheMissingControlAndLaterInputsKeepTheirValues) {
  const struct {
    const char* missing;
    bool runCopied, jumpCopied, lookCopied;
  } rows[] = {{ManageControler::kJoystickName, false, false, false},
              {ManageControler::kJumpButtonName, true, false, false},
              {ManageControler::kTouchFieldName, true, true, false}};
  for (const auto& row : rows) {
    // Emptied for each row, so a name found in the log below was written during this row's load or
    // frames.
    logLines_.clear();
    const std::string missing = row.missing;
    loadPlayer(true, 0.0f, [missing](engine::Scene& s) { s.findAny(missing)->setActive(false); });
    // Controls at rest would write zero and false. A nonzero vector and a true jump therefore
    // survive only where nothing was copied.
    const Vec2 sentinel{0.25f, -0.5f};
    controller().RunAxis = sentinel;
    controller().JumpAxis = true;
    controller().mouseLook.LookAxis = sentinel;
    frames(2);
    EXPECT_EQ(controller().RunAxis == sentinel, !row.runCopied) << missing;
    EXPECT_EQ(controller().JumpAxis, !row.jumpCopied) << missing;
    EXPECT_EQ(controller().mouseLook.LookAxis == sentinel, !row.lookCopied) << missing;
    bool named = false;
    for (const std::string& line : logLines_) named = named || line.find(missing) != std::string::npos;
    EXPECT_TRUE(named) << missing;
  }
}

}  // namespace
}  // namespace game
