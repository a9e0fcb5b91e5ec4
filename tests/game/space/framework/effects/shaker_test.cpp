/*
 * Checks how a RumbleShaker turns the level of a RumbleManager into a small rotation of its object
 * relative to the parent. Each test builds a rig with an "Eye" below it, feeds single-frame
 * levels, runs frames and compares the eye's direction with the rig's. The manager has to exist
 * before the shaker, which a test of its own shows.
 */
#include "game/space/framework/effects/shaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

constexpr engine::Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// A rumble manager, then a rig turned 30 degrees with a shaken "Eye" under it.
class ShakerTest : public testing::SpaceFixture {
 protected:
  RumbleShaker& rig(bool managerFirst = true) {
    build([managerFirst](engine::Scene& s) {
      if (managerFirst) s.createObject("Rumble").addComponent<RumbleManager>();
      engine::SceneObject& rigObject = s.createObject("Rig");
      rigObject.setEulerAngles({0.0f, 30.0f, 0.0f});
      s.createObject("Eye", &rigObject).addComponent<RumbleShaker>();
      if (!managerFirst) s.createObject("Rumble").addComponent<RumbleManager>();
    });
    return component<RumbleShaker>("Eye");
  }
  void rumble(float level) { component<RumbleManager>("Rumble").AddSingleFrameRumble(level); }
  // Degrees between the eye's forward and the rig's.
  float tilt() {
    const float cosine = glm::dot(object("Eye").forward(), object("Rig").forward());
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos would
    // return NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
  }
};

TEST_F(ShakerTest, ALevelTiltsTheEyeForItsFrameOnlyAndByAtMostTheShakeShare) {
  rig();
  float largest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    // A single-frame level is gone after one frame, so it is fed again on each turn. Fifty turns
    // give the largest tilt a fair chance to rise above the lower bound.
    rumble(1.0f);
    frames(1);
    largest = std::max(largest, tilt());
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, glm::degrees(std::atan(0.01f)) + 1e-3f)
      << "maxShake 0.01 at level 1: about 0.57 degrees";
  frames(1);
  EXPECT_EQ(object("Eye").localRotation(), kIdentity) << "back at rest in the first frame without a shake";
}

TEST_F(ShakerTest, OnlyTheChosenAxesShake) {
  RumbleShaker& eye = rig();
  eye.shakeYAxis = false;
  eye.shakeZAxis = false;
  // A large share, up to atan(0.5) or about 27 degrees, makes a leak into the vertical direction
  // stand out clearly against the tolerance of 1e-5.
  eye.maxShake = 0.5f;
  for (int i = 0; i < 10; ++i) {
    rumble(1.0f);
    frames(1);
    const engine::Vec3 local = object("Rig").inverseTransformDirection(object("Eye").forward());
    EXPECT_NEAR(local.y, 0.0f, 1e-5f) << "a sideways shake never tips the eye up or down";
  }
}

TEST_F(ShakerTest, APausedGameHoldsTheEyeStill) {
  RumbleShaker& eye = rig();
  engine_.setTimeScale(0.0f);
  rumble(1.0f);
  frames(1);
  EXPECT_EQ(object("Eye").localRotation(), kIdentity);
  // The shake is skipped altogether while time stands still, not merely applied with a rotation of
  // zero.
  EXPECT_FALSE(eye.shaken);
}

TEST_F(ShakerTest, AShakerCreatedBeforeTheManagerNeverHearsIt) {
  // Creates the shaker ahead of the manager. It does not look again later, so scenes must keep the
  // manager first.
  rig(false);
  rumble(1.0f);
  frames(1);
  EXPECT_EQ(object("Eye").localRotation(), kIdentity);
}

TEST_F(ShakerTest, AShakerWithoutAParentSaysSo) {
  build([](engine::Scene& s) { s.createObject("Loose").addComponent<RumbleShaker>(); });
  EXPECT_EQ(logCount(Shaker::kNoParentError), 1);
}

}  // namespace
}  // namespace game::zeltra
