/*
 * Steps a parent effect and its child through play, stop and expiry, and counts live particles
 * after exact numbers of frames. The counts rest on a frame of 1/64 s, so a rate of 64 gives one
 * particle a frame and a lifetime of 0.5 s lasts 32 frames.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace engine {
namespace {

// A breath effect with a child puff; only bursts, no steady emission, half-second particles.
class ParticleSystemTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    load("Gate", [this](Scene& scene) {
      SceneObject& root = scene.createObject("Souffle");
      breath_ = &root.addComponent<ParticleSystem>();
      puff_ = &scene.createObject("Puff", &root).addComponent<ParticleSystem>();
      for (ParticleSystem* p : {breath_, puff_}) {
        p->burstCount = 10;
        p->emissionRate = 0.0f;
        p->lifetime = 0.5f;
      }
    });
  }
  ParticleSystem* breath_ = nullptr;
  ParticleSystem* puff_ = nullptr;
};

// The burst is born at frame 0 and the streamed particles over frames 1 to 8. At frame 32 the ten
// reach 0.5 s and go, leaving 8; at frame 40 the last streamed one reaches it too.
TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesLiveOut) {
  breath_->emissionRate = 64.0f;
  breath_->play();
  frames(8);
  EXPECT_EQ(breath_->particleCount(), 10 + 8);
  breath_->stop();
  EXPECT_FALSE(breath_->isPlaying());
  EXPECT_FALSE(puff_->isPlaying()) << "stop reaches the children";
  frames(8);
  EXPECT_EQ(breath_->particleCount(), 10 + 8) << "no new particles, the live ones still live";
  EXPECT_TRUE(breath_->isAlive());
  frames(16);
  EXPECT_EQ(breath_->particleCount(), 8) << "the burst has run out, the streamed ones are younger";
  frames(8);
  EXPECT_EQ(breath_->particleCount(), 0) << "the last born is 0.5 s old now";
  EXPECT_FALSE(breath_->isAlive());
}

TEST_F(ParticleSystemTest, PlayingEffectToldToPlayGoesOn) {
  breath_->play();
  EXPECT_TRUE(puff_->isPlaying());
  frames(4);
  for (int i = 0; i < 3; ++i) breath_->play();
  EXPECT_EQ(breath_->particleCount(), 10) << "no further burst";
  frames(28);
  EXPECT_EQ(breath_->particleCount(), 0);
  // Passing false leaves the child out, so the puff plays on while the parent stops.
  breath_->stop(false);
  EXPECT_TRUE(puff_->isPlaying());
  breath_->play(false);
  EXPECT_EQ(breath_->particleCount(), 10) << "a stopped effect starts again with its burst";
}

TEST_F(ParticleSystemTest, NonLoopingEffectEmitsForItsDuration) {
  breath_->looping = false;
  breath_->duration = 0.25f;
  breath_->burstCount = 0;
  breath_->emissionRate = 64.0f;
  // Ten seconds outlasts the 32 frames run here, so the count is of everything emitted: 0.25 s is
  // 16 frames at one particle each.
  breath_->lifetime = 10.0f;
  breath_->play(false);
  frames(32);
  EXPECT_EQ(breath_->particleCount(), 16);
  EXPECT_FALSE(breath_->isPlaying());
}

}  // namespace
}  // namespace engine
