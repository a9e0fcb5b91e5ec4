/*
 * Decodes a real clip file, first through VideoDecoder alone and then through a VideoPlayer in a
 * running engine. The fixture copies a prepared clip into a fresh folder under the path the player
 * test registers, Videos/Travel, and deletes the folder afterwards.
 */
#include "engine/video/internal/video_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/media_probe.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "support/decoder_clip.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

constexpr int kWidth = testing::kDecoderClipWidth;
constexpr int kHeight = testing::kDecoderClipHeight;
constexpr int kFps = testing::kDecoderClipFps;

class VideoDecoderTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    dir_ = engine::testing::uniqueTempDir("wayring-video");
    std::filesystem::create_directories(dir_ / "Videos");
    file_ = (dir_ / "Videos" / "Travel.avi").string();
    // Made at build time by support/write_decoder_clip.cpp, with libav's own encoder.
    std::filesystem::copy_file(WAYRING_DECODER_CLIP, file_);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string file_;
};

TEST_F(VideoDecoderTest, ReadsLengthAndDecodesFramesInOrder) {
  EXPECT_NEAR(probeMediaLength(file_).value_or(0.0), 1.0, 0.07);
  std::string error;
  auto decoder = VideoDecoder::open(file_, &error);
  ASSERT_NE(decoder, nullptr) << error;
  EXPECT_EQ(decoder->width(), kWidth);
  EXPECT_EQ(decoder->height(), kHeight);
  ASSERT_TRUE(decoder->advanceTo(0.0));
  // Copied out as a number, because the next advanceTo changes the current frame.
  const int first = decoder->frame().pixels[0];
  EXPECT_TRUE(decoder->advanceTo(0.5));
  // The time asked for may fall between two frames, so one frame's length of difference is
  // allowed.
  EXPECT_NEAR(decoder->frameTime(), 0.5, 1.0 / kFps);
  EXPECT_GT(decoder->frame().pixels[0], first + 40) << "a later, brighter frame";
  EXPECT_EQ(decoder->frame().pixels[3], 255);
  // False here means that the picture did not change, so a caller cannot take it as a failure to
  // decode.
  EXPECT_FALSE(decoder->advanceTo(0.5)) << "no new frame for the same time";

  EXPECT_EQ(VideoDecoder::open((dir_ / "missing.avi").string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(VideoDecoderTest, PlayerWithAWindowDecodesTheClipFile) {
  engine_.addSystem(std::make_unique<VideoSystem>(true));
  // The name has a backslash and no extension, yet must lead to Videos/Travel.avi under the given
  // folder. The 9 seconds are deliberately wrong, to show which length is used.
  Handle<VideoClip> clip = registerVideoClip(engine_.resources(), "Videos\\Travel", 9.0, dir_.string());
  EXPECT_NEAR(clip->length(), 1.0, 0.07) << "the file's duration wins over the registered length";
  VideoPlayer* player = nullptr;
  load("Travel", [&](Scene& scene) {
    player = &scene.createObject("Video Player").addComponent<VideoPlayer>();
    player->setClip(clip);
  });
  frames(16);
  ASSERT_NE(player->picture(), nullptr);
  EXPECT_EQ(player->picture()->width, kWidth);
  // A frame is 1/64 second, so 16 and 64 frames make 1.25 seconds, past the end of the one-second
  // clip but far short of 9.
  frames(64);
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace engine
