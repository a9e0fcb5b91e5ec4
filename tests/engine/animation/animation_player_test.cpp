/*
 * Checks that an animation player moves its object along a clip's keys as frames pass, leaves it
 * on the last key when a clip ends, and wraps a looping clip. SetUp builds one object holding both
 * clips and keeps a plain pointer to its player; the tests then step time with frames(), 64 of
 * which make one second.
 */
#include "engine/animation/animation_player.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace engine {
namespace {

class AnimationPlayerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    load("Panel", [this](Scene& scene) {
      auto& p = scene.createObject("Style 2").addComponent<AnimationPlayer>();
      AnimationClip slide{"Slide",
                          {{0.0f, Vec3(0.0f), std::nullopt, std::nullopt},
                           {1.0f, Vec3(2, 0, 0), std::nullopt, std::nullopt}}};
      AnimationClip spin{"Spin",
                         {{0.0f, std::nullopt, Vec3(0.0f), std::nullopt},
                          {0.5f, std::nullopt, Vec3(0, 90, 0), std::nullopt}},
                         true};
      p.addClip(slide);
      p.addClip(spin);
      player_ = &p;
    });
  }
  AnimationPlayer* player_ = nullptr;
};

TEST_F(AnimationPlayerTest, PlaysByNameOverTimeAndEndsOnItsLastKey) {
  EXPECT_FLOAT_EQ(player_->clipLength("Slide"), 1.0f);
  EXPECT_EQ(player_->clipLength("Nope"), 0.0f);
  player_->play("Slide");
  frames(32);
  EXPECT_TRUE(player_->isPlaying("Slide"));
  EXPECT_FLOAT_EQ(player_->object().localPosition().x, 1.0f);
  frames(32);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FLOAT_EQ(player_->object().localPosition().x, 2.0f);
  player_->play("Slide");
  EXPECT_FLOAT_EQ(player_->object().localPosition().x, 0.0f) << "play starts over";
}

TEST_F(AnimationPlayerTest, LoopingClipWrapsAndUnknownClipIsLogged) {
  player_->play("Spin");
  // 48 frames are 0.75 s, so the 0.5 s loop has wrapped once and stands at 0.25 s, halfway to 90
  // degrees.
  frames(48);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_NEAR(player_->object().localEulerAngles().y, 45.0f, 1e-3f);
  // Two calls with the same unknown name add one log line between them, and Spin plays on
  // undisturbed.
  player_->play("Wave");
  player_->play("Wave");
  EXPECT_EQ(logLines_.size(), 1u);
  EXPECT_TRUE(player_->isPlaying("Spin"));
}

}  // namespace
}  // namespace engine
