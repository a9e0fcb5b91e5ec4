/*
 * Feeds touches and mouse presses to a VirtualStick and reads back its direction, the pointer's
 * offset from the centre divided by the handle range. The tests cover clamping, release, a second
 * finger and the dead zone.
 */
#include "engine/ui/virtual_stick.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

// A 200-pixel stick centred at (200, 200): full deflection 100 pixels from the centre.
class VirtualStickTest : public testing::UiFixture {
 protected:
  // Built by a member initializer, which runs after the base fixture has loaded its scene and
  // canvas.
  VirtualStick& stick_ =
      element("Fixed Joystick", {200.0f, 200.0f}, {200.0f, 200.0f}).addComponent<VirtualStick>();
};

TEST_F(VirtualStickTest, ReadsADragAndReturnsToZeroOnRelease) {
  input_.beginTouch(4, {200.0f, 200.0f});
  frames(1);
  EXPECT_EQ(stick_.direction(), Vec2(0.0f));
  EXPECT_TRUE(stick_.held());
  input_.moveTouch(4, {250.0f, 175.0f});
  frames(1);
  // The finger is 50 right of and 25 below the centre, so over 100 pixels that reads 0.5 and
  // -0.25.
  EXPECT_FLOAT_EQ(stick_.horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick_.vertical(), -0.25f);
  input_.moveTouch(4, {200.0f, 600.0f});  // far outside the stick: still steering, clamped to length 1
  frames(1);
  EXPECT_FLOAT_EQ(stick_.horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick_.vertical(), 1.0f);
  input_.endTouch(4, {200.0f, 600.0f});
  frames(1);
  EXPECT_EQ(stick_.direction(), Vec2(0.0f));
  EXPECT_FALSE(stick_.held());
}

TEST_F(VirtualStickTest, OnlyTheFingerThatPressedItSteersIt) {
  input_.beginTouch(0, {290.0f, 200.0f});
  frames(1);
  EXPECT_FLOAT_EQ(stick_.horizontal(), 0.9f) << "a press off the centre deflects at once";
  // This point is on the stick too and would read -0.5 if the second finger took over.
  input_.beginTouch(1, {150.0f, 200.0f});
  frames(1);
  input_.moveTouch(1, {120.0f, 200.0f});
  input_.endTouch(1, {120.0f, 200.0f});
  frames(1);
  EXPECT_FLOAT_EQ(stick_.horizontal(), 0.9f);
  stick_.setEnabled(false);
  // No frame runs after disabling, so the direction must clear at once.
  EXPECT_EQ(stick_.direction(), Vec2(0.0f)) << "a disabled stick lets go";
}

TEST_F(VirtualStickTest, ShortDeflectionsInsideTheDeadZoneReadZero) {
  stick_.deadZone = 0.2f;
  stick_.handleRange = 50.0f;
  press({205.0f, 200.0f});
  EXPECT_EQ(stick_.direction(), Vec2(0.0f));
  input_.movePointer({225.0f, 200.0f});
  frames(1);
  // 25 of 50 pixels reads 0.5, so values past the dead zone are not rescaled. The earlier 5 pixels
  // gave 0.1, below 0.2.
  EXPECT_FLOAT_EQ(stick_.horizontal(), 0.5f);
}

}  // namespace
}  // namespace engine
