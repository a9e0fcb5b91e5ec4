#include "engine/video/internal/video_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/media_probe.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace engine {
namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr int kFps = 16;
constexpr int kFrameCount = 16;  // one second

// Encodes a one-second clip whose luma brightens frame by frame, with libav's own MPEG-4 encoder.
bool writeTestClip(const std::string& path) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, nullptr, path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = codec != nullptr ? avformat_new_stream(out, nullptr) : nullptr;
  AVCodecContext* enc = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
  bool ok = stream != nullptr && enc != nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  if (ok) {
    enc->width = kWidth;
    enc->height = kHeight;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->gop_size = 4;
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 &&
         avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
    stream->time_base = enc->time_base;
  }
  ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
       avformat_write_header(out, nullptr) >= 0;
  auto drain = [&]() {
    while (avcodec_receive_packet(enc, packet) == 0) {
      av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  if (ok) {
    frame->format = enc->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    ok = av_frame_get_buffer(frame, 0) >= 0;
    for (int i = 0; ok && i < kFrameCount; ++i) {
      ok = av_frame_make_writable(frame) >= 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
          frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(16 + i * 12);
      }
      for (int p = 1; p < 3; ++p) {
        for (int y = 0; y < kHeight / 2; ++y) {
          for (int x = 0; x < kWidth / 2; ++x) frame->data[p][y * frame->linesize[p] + x] = 128;
        }
      }
      frame->pts = i;
      ok = ok && avcodec_send_frame(enc, frame) >= 0;
      drain();
    }
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  if (out != nullptr && out->pb != nullptr) avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

class VideoDecoderTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    dir_ = engine::testing::uniqueTempDir("wayring-video");
    std::filesystem::create_directories(dir_ / "Videos");
    file_ = (dir_ / "Videos" / "Travel.avi").string();
    ASSERT_TRUE(writeTestClip(file_));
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
  const int first = decoder->frame().pixels[0];
  EXPECT_TRUE(decoder->advanceTo(0.5));
  EXPECT_NEAR(decoder->frameTime(), 0.5, 1.0 / kFps);
  EXPECT_GT(decoder->frame().pixels[0], first + 40) << "a later, brighter frame";
  EXPECT_EQ(decoder->frame().pixels[3], 255);
  EXPECT_FALSE(decoder->advanceTo(0.5)) << "no new frame for the same time";

  EXPECT_EQ(VideoDecoder::open((dir_ / "missing.avi").string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(VideoDecoderTest, PlayerWithAWindowDecodesTheClipFile) {
  engine_.addSystem(std::make_unique<VideoSystem>(true));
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
  frames(64);
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace engine
