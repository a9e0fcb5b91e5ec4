/*
 * Runs a VideoPlayer without decoding, so the clip's registered length alone decides when it ends.
 * SetUp loads a scene with a player, its sound source and a listener that counts ends. The tests
 * then step frames of 1/64 second and compare that count, the playback time and the state of the
 * sound.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr double kTravelLength = 0.5;

// The travel scene headless: a half-second clip known by length, its sound track on "TravelAudio".
class VideoPlayerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    engine_.addSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
    clip_ = registerVideoClip(engine_.resources(), "Videos\\Travel", kTravelLength);
    Handle<AudioClip> track = registerClip(engine_.resources(), "Sounds/Travel", 0.5f);
    load("Travel", [&](Scene& scene) {
      auto& sound = scene.createObject("TravelAudio").addComponent<SoundSource>();
      sound.setClip(track);
      auto& p = scene.createObject("Video Player").addComponent<VideoPlayer>();
      // Switched off so that each test picks the moment playback starts; the last test covers the
      // default.
      p.playOnLoad = false;
      p.setClip(clip_);
      p.setAudioTarget(Handle<SoundSource>(&sound));
      p.addEndListener([this](VideoPlayer&) { ++ends_; });
      player_ = Handle<VideoPlayer>(&p);
    });
  }
  VideoPlayer& player() { return *player_; }

  Handle<VideoClip> clip_;
  Handle<VideoPlayer> player_;
  int ends_ = 0;
};

TEST_F(VideoPlayerTest, EndsAfterItsLengthAndFiresItsEventOnce) {
  EXPECT_EQ(player().length(), kTravelLength);
  player().play();
  EXPECT_TRUE(player().audioTarget()->isPlaying());
  // 31 frames are about 0.484 seconds, just short of the end. The 32nd reaches 0.5 exactly, and
  // the player ends in that same frame.
  frames(31);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(ends_, 0);
  frames(1);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(ends_, 1);
  frames(64);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(player().picture(), nullptr) << "headless: nothing decoded";

  player().play();
  frames(32);
  EXPECT_EQ(ends_, 2) << "played again from the start";
}

TEST_F(VideoPlayerTest, StopRewindsWithoutEventAndLoopFiresEachWrap) {
  player().play();
  frames(16);
  player().play();
  // 16 frames give 0.25 seconds. A second play while running must not rewind, unlike play after
  // the end, which starts over.
  EXPECT_DOUBLE_EQ(player().playbackTime(), 0.25) << "playing again goes on";
  player().stop();
  EXPECT_EQ(player().playbackTime(), 0.0);
  EXPECT_FALSE(player().audioTarget()->isPlaying());
  // Twice the clip's length, so an end event still pending after stop would show up here.
  frames(64);
  EXPECT_EQ(ends_, 0);

  player().loop = true;
  player().play();
  // 96 frames are 1.5 seconds, three lengths of the clip, with the third wrap falling on the last
  // frame.
  frames(96);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(ends_, 3);
}

TEST_F(VideoPlayerTest, PlaysByItselfOnLoadAndWithoutClipLogs) {
  load("Preview", [this](Scene& scene) {
    scene.createObject("Video Player").addComponent<VideoPlayer>().setClip(clip_);
    scene.createObject("Empty").addComponent<VideoPlayer>().play();
  });
  // Looked up in the active scene, since player_ refers to the one from SetUp.
  EXPECT_TRUE(engine_.activeScene()->findObject("Video Player")->getComponent<VideoPlayer>()->isPlaying());
  // Exactly one line: the explicit play on the empty player logs, and loading the scene adds no
  // second message.
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("\"Empty\" has no clip"), std::string::npos) << logLines_[0];
}

}  // namespace
}  // namespace engine
