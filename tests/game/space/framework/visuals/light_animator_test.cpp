/*
 * Checks a light whose intensity follows a curve from the moment its animator is enabled. The
 * tests switch the animator off and on, step frames of 1/64 s, and compare the intensity with the
 * straight ramp.
 */
#include "game/space/framework/visuals/light_animator.h"

#include <gtest/gtest.h>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A lamp ramping linearly to 4 over 1 s.
class LightAnimatorTest : public testing::SpaceFixture {
 protected:
  LightAnimatorTest() {
    build([](engine::Scene& s) {
      engine::SceneObject& lamp = s.createObject("Lamp");
      engine::Light& light = lamp.addComponent<engine::Light>();
      LightAnimator& animator = lamp.addComponent<LightAnimator>();
      animator.m_Light = engine::Handle<engine::Light>(&light);
      animator.maxIntensity = 4.0f;
      animator.intensityCurve = {{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    });
  }
  float intensity() { return component<engine::Light>("Lamp").intensity(); }
  LightAnimator& animator() { return component<LightAnimator>("Lamp"); }
};

TEST_F(LightAnimatorTest, RampsUpOverItsLengthAndHoldsTheTop) {
  frames(4);
  // Restarts the ramp, so the four frames before it do not count.
  animator().setEnabled(false);
  animator().setEnabled(true);
  // 32 frames are 0.5 s, and half of 4 is 2.
  frames(32);
  EXPECT_NEAR(intensity(), 2.0f, 1e-4f) << "half way";
  // Makes 72 frames in all, past the 64 that the ramp takes.
  frames(40);
  EXPECT_FLOAT_EQ(intensity(), 4.0f);
}

TEST_F(LightAnimatorTest, EveryEnableRestartsTheRamp) {
  seconds(2.0f);
  animator().setEnabled(false);
  animator().setEnabled(true);
  frames(16);  // a quarter of a second after the new start
  EXPECT_NEAR(intensity(), 1.0f, 1e-4f);
  animator().setEnabled(false);
  animator().setEnabled(true);
  // 8 frames give 4 * 8 / 64 = 0.5. A ramp that had carried on would stand at 1.5.
  frames(8);
  EXPECT_NEAR(intensity(), 0.5f, 1e-4f) << "the second enable started over";
}

}  // namespace
}  // namespace game::zeltra
