/*
 * Strikes the player in the home world and checks the points lost, the screen images, the
 * untouchable second, the slow recovery and the restart at zero. Each hit is handed directly to
 * the player's TakeDamage, and the timers then advance with the frames. The points and clocks sit
 * in one state that outlives the scene, so a reload resets only part of it.
 */
#include "game/story/take_damage.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/core/scene_contract.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class TakeDamageTest : public testing::HomeWorldFixture {
 protected:
  // Also called inside a test to start again with full points. The frame afterwards lets the
  // loaded components run once before the first hit.
  void SetUp() override {
    loadHome();
    frames(1);
  }
  PlayerHitPoints& points() { return TakeDamage::state(); }
  engine::Image& image(const char* name) { return *object(name).getComponent<engine::Image>(); }
  // A soldier's round striking the player, as the contact step tells it.
  void hit(const char* tag = "KorvashBullet") {
    engine::SceneObject& round = scene().createObject("Round");
    round.setTag(tag);
    engine::Collision contact;
    contact.collider = engine::Handle<engine::Collider>(&round.addComponent<engine::SphereCollider>(0.1f));
    // The contact goes straight to the component, without a physics step, so several hits can land
    // before the next frame.
    object("RigidBodyFPSController").getComponent<TakeDamage>()->onContactEnter(contact);
  }
};

TEST_F(TakeDamageTest, TenHitsAParTakeEveryPointDarkenTheVignettesAndStartTheLevelAgain) {
  EXPECT_EQ(points().vie, 100);
  EXPECT_FLOAT_EQ(image("VignetteImage").color.a, 0.0f);
  EXPECT_FALSE(image("FlashImage").enabled());
  const engine::Color red = image("PulseImage").color;
  // Spaced from 1 s (the end of the untouchable second) to just under 2 s (before any recovery).
  for (const float spacing : {1.0f, 1.96875f}) {
    SCOPED_TRACE(spacing);
    SetUp();
    for (int n = 1; n <= 10; ++n) {
      hit();
      EXPECT_EQ(points().vie, 100 - 10 * n);
      EXPECT_NEAR(image("VignetteImage").color.a, 0.05f * static_cast<float>(n), 1e-5f);
      EXPECT_NEAR(image("PulseImage").color.a, 0.05f * static_cast<float>(n), 1e-5f);
      EXPECT_TRUE(image("FlashImage").enabled());
      // No wait after the tenth hit, since the fade to the restart is counted from it.
      if (n < 10) seconds(spacing);
    }
    EXPECT_TRUE(points().EndOfLife);
    // A handle to an object of the old scene: it turns empty when the level is loaded again, which
    // is how the restart is noticed.
    engine::Handle<engine::SceneObject> before = scene().find("Story1");
    // Ten hits leave the alpha at 0.5, and eight frames add 0.4, giving 0.9. The ninth frame loads
    // the level.
    frames(8);  // the fade closes in 0.05 a frame
    EXPECT_TRUE(before) << "not yet";
    EXPECT_NEAR(image("VignetteImage").color.a, 0.9f, 1e-4f);
    frames(1);
    EXPECT_TRUE(before.empty()) << "the level starts again";
    EXPECT_EQ(points().vie, 100);
    EXPECT_FLOAT_EQ(image("VignetteImage").color.a, 0.0f);
    EXPECT_EQ(image("PulseImage").color.r, red.r) << "the scene's colour, alpha cleared";
  }
}

TEST_F(TakeDamageTest, AHitWithinASecondOfTheLastIsIgnoredCompletely) {
  hit();
  frames(1);
  seconds(0.5f);
  EXPECT_FALSE(image("FlashImage").enabled()) << "the flash lasts half a second";
  hit();
  EXPECT_EQ(points().vie, 90);
  EXPECT_NEAR(image("VignetteImage").color.a, 0.05f, 1e-6f);
  EXPECT_FALSE(image("FlashImage").enabled()) << "no flash";
  // The wait for recovery still counts from the first hit.
  seconds(1.5f);
  // Just over 2 s since the first hit but only 1.5 s since the ignored one, so points can be back
  // only if the ignored hit did not restart the wait.
  EXPECT_GT(points().vie, 90);
  hit("Bullet");  // another tag costs nothing
  EXPECT_GT(points().vie, 90);
}

TEST_F(TakeDamageTest, HitsBeforeTheUntouchableFrameAllCount) {
  hit();
  // The untouchable second begins in a frame's update, not in the hit itself, so a second hit
  // before that frame also costs 10.
  hit();
  EXPECT_EQ(points().vie, 80);
  frames(1);
  hit();
  EXPECT_EQ(points().vie, 80);
}

TEST_F(TakeDamageTest, TwoSecondsAfterTheLastHitAPointComesBackEachFrameUpToAHundred) {
  for (int n = 0; n < 3; ++n) {
    hit();
    // Eighty frames: long enough for the next hit to count, too short for recovery to start.
    seconds(1.25f);
  }
  EXPECT_EQ(points().vie, 70);
  // The 128th frame of 1/64 s after the last hit completes the 2 s.
  seconds(0.75f - 1.0f / 64.0f);
  EXPECT_EQ(points().vie, 70);
  frames(1);
  EXPECT_EQ(points().vie, 71);
  // Each point regained takes 0.005 off the alpha: 0.15 after three hits becomes 0.145, and the 29
  // further points bring it to about 0.
  EXPECT_NEAR(image("VignetteImage").color.a, 0.145f, 1e-5f);
  frames(29);
  EXPECT_EQ(points().vie, 100);
  EXPECT_LE(image("VignetteImage").color.a, 0.005f);
  frames(30);
  EXPECT_EQ(points().vie, 100) << "never above a hundred";
}

TEST_F(TakeDamageTest, ALoadKeepsTheFlashAndRecoveryClocksButClearsTheVignettes) {
  hit();
  // A few frames, so both clocks have moved off zero and a load that cleared them would be
  // noticed.
  frames(4);
  const float flash = points().TimerFlash;
  const float recovery = points().TimerRecup;
  loadHome();
  EXPECT_EQ(points().vie, 100);
  EXPECT_FLOAT_EQ(image("VignetteImage").color.a, 0.0f);
  EXPECT_FALSE(image("FlashImage").enabled());
  EXPECT_TRUE(points().StartTimerDamage);
  EXPECT_FLOAT_EQ(points().TimerFlash, flash);
  EXPECT_FLOAT_EQ(points().TimerRecup, recovery);
  EXPECT_FALSE(points().IsInvincible);
  // Longer than both the flash and the 2 s wait, so the kept clocks run out in the new scene. With
  // the points already at 100, that must change neither points nor vignette.
  seconds(3.0f);
  EXPECT_EQ(points().vie, 100);
  EXPECT_FLOAT_EQ(image("VignetteImage").color.a, 0.0f) << "nothing to recover from";
}

}  // namespace
}  // namespace game
