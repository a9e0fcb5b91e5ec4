// Writes the clip the video decoder's tests read: one second whose luma brightens frame by frame, encoded
// with libav's own MPEG-4 encoder rather than by the game's clip maker, so that the decoder is held to a
// file it did not make. Run at build time, so that the tests' program goes without libav:
//   write_decoder_clip FILE
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/decoder_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kWidth = engine::testing::kDecoderClipWidth;
constexpr int kHeight = engine::testing::kDecoderClipHeight;
constexpr int kFps = engine::testing::kDecoderClipFps;
constexpr int kFrameCount = engine::testing::kDecoderClipFrames;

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_decoder_clip FILE\n");
    return 2;
  }
  if (!writeTestClip(argv[1])) {
    std::fprintf(stderr, "write_decoder_clip: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
