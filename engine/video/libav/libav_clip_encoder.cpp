// The made travel clips' pictures and their MPEG-4 encoding with libav's own encoder.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/video/clip_maker.h"
#include "engine/video/libav/libav_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace engine::libav {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDepthStripes = 1.6f;   // stripes per unit of depth (1 / distance from the centre)
constexpr float kRushPerSecond = 7.0f;  // radians of stripe phase a second: the tunnel rushes at the eye
constexpr float kGapShade = 0.45f;      // the darkest shade between two stripes, as a share of the colour
constexpr float kHoleRadius = 0.35f;    // the far end of the tunnel fades to black inside this radius
// One second of frames between key frames.
constexpr int kKeyFrameEvery = kMadeClipFps;

// Closes the output before freeing the context, since avformat_free_context does not close it and
// the handle is reached through the context. pb is still null when encodeInto gives up before
// avio_open.
struct FormatDeleter {
  void operator()(AVFormatContext* format) const {
    if (format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
struct CodecDeleter {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Rounds to the nearest value and holds it within 0 to 255, so a colour beyond the 0 to 1 range
// saturates instead of wrapping round.
std::uint8_t clampByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

// The stripes' brightness (0 to 1) of each pixel at `seconds`, from the part that does not move.
void shade(const std::vector<float>& still, const std::vector<float>& hole, float seconds,
           std::vector<float>& out) {
  const float rush = seconds * kRushPerSecond;
  for (std::size_t i = 0; i < still.size(); ++i) {
    // The sine is mapped to 0 to 1 and then to kGapShade to 1, so the middle of a gap keeps 0.45
    // of the colour and a middling 0.5 gives 0.725. Where hole is 0.5, that falls to 0.3625.
    const float stripe = 0.5f + 0.5f * std::sin(still[i] - rush);
    out[i] = (kGapShade + (1.0f - kGapShade) * stripe) * hole[i];
  }
}

// Limited-range BT.601, which is what the decoder's conversion assumes for an untagged stream.
void fillFrame(AVFrame& frame, const std::vector<float>& brightness, Vec3 colour) {
  // Luma and both chroma offsets grow in proportion to brightness, so the colour is converted once
  // per frame and only scaled per pixel. White at brightness 1 gives y = 219 and u = v = 0, stored
  // as 235, 128, 128; brightness 0 is stored as 16, 128, 128, which is black.
  const float y = 65.481f * colour.r + 128.553f * colour.g + 24.966f * colour.b;
  const float u = -37.797f * colour.r - 74.203f * colour.g + 112.0f * colour.b;
  const float v = 112.0f * colour.r - 93.786f * colour.g - 18.214f * colour.b;
  for (int row = 0; row < kMadeClipHeight; ++row) {
    for (int x = 0; x < kMadeClipWidth; ++x) {
      // Rows are linesize bytes apart, which may be more than the width because libav pads them
      // for alignment.
      frame.data[0][row * frame.linesize[0] + x] =
          clampByte(16.0f + y * brightness[static_cast<std::size_t>(row * kMadeClipWidth + x)]);
    }
  }
  // YUV420P holds one chroma sample for each 2 by 2 block of pixels, so the four brightnesses are
  // averaged. Row 1, x 1 starts at 642 and averages 642, 643, 962 and 963. This needs an even
  // width and height.
  for (int row = 0; row < kMadeClipHeight / 2; ++row) {
    for (int x = 0; x < kMadeClipWidth / 2; ++x) {
      const std::size_t at = static_cast<std::size_t>(2 * row * kMadeClipWidth + 2 * x);
      const float b = 0.25f * (brightness[at] + brightness[at + 1] + brightness[at + kMadeClipWidth] +
                               brightness[at + kMadeClipWidth + 1]);
      frame.data[1][row * frame.linesize[1] + x] = clampByte(128.0f + u * b);
      frame.data[2][row * frame.linesize[2] + x] = clampByte(128.0f + v * b);
    }
  }
}

// Sets up the muxer and encoder, then draws, encodes and writes one frame at a time. A failure may
// leave an incomplete file behind; writeMadeClip removes it, and the deleters free the libav
// objects on each return.
bool encodeInto(const std::string& file, const MadeClip& clip, std::string& error) {
  auto fail = [&error](const char* what) {
    error = what;
    return false;
  };
  AVFormatContext* rawFormat = nullptr;
  if (avformat_alloc_output_context2(&rawFormat, nullptr, "mp4", file.c_str()) < 0 || rawFormat == nullptr) {
    return fail("no MP4 writer");
  }
  std::unique_ptr<AVFormatContext, FormatDeleter> format(rawFormat);
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (codec == nullptr) return fail("no MPEG-4 encoder");
  // The stream belongs to the format context and is freed with it, so it has no deleter of its
  // own.
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  std::unique_ptr<AVCodecContext, CodecDeleter> encoder(avcodec_alloc_context3(codec));
  std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  if (stream == nullptr || !encoder || !frame || !packet) return fail("out of memory");
  encoder->width = kMadeClipWidth;
  encoder->height = kMadeClipHeight;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = {1, kMadeClipFps};
  encoder->framerate = {kMadeClipFps, 1};
  encoder->gop_size = kKeyFrameEvery;
  // MP4 keeps the codec's setup data once in the file's header rather than in the stream. The flag
  // has to be set before avcodec_open2, which produces that data.
  if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return fail("the encoder does not open");
  // Copied after the encoder is open, so that the setup data it produced goes along.
  if (avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0)
    return fail("bad stream parameters");
  // Only a wish: avformat_write_header may pick another time base for the stream, which is why
  // drain rescales every packet.
  stream->time_base = encoder->time_base;
  if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write the file");
  if (avformat_write_header(format.get(), nullptr) < 0) return fail("cannot write the header");

  bool written = true;
  // Hands every packet the encoder has ready to the muxer, and stops when it wants another frame
  // or is finished. A failed write clears written for good, which ends the frame loop.
  auto drain = [&]() {
    while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
      if (packet->duration == 0) packet->duration = 1;  // the muxer's duration counts the last frame whole
      // Turns frame counts into the muxer's units: with a stream time base of 1/16384, a timestamp
      // of 8 (half a second) becomes 8192.
      av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and leaves the packet blank, so the same one serves
      // the next round.
      written = av_interleaved_write_frame(format.get(), packet.get()) >= 0 && written;
    }
  };

  frame->format = encoder->pix_fmt;
  frame->width = kMadeClipWidth;
  frame->height = kMadeClipHeight;
  // The buffer's size is worked out from the format, width and height, so those are set first.
  if (av_frame_get_buffer(frame.get(), 0) < 0) return fail("out of memory");
  const std::size_t pixels = static_cast<std::size_t>(kMadeClipWidth) * kMadeClipHeight;
  std::vector<float> still(pixels), hole(pixels), brightness(pixels);
  const float half = 0.5f * static_cast<float>(kMadeClipHeight);
  for (int row = 0; row < kMadeClipHeight; ++row) {
    for (int x = 0; x < kMadeClipWidth; ++x) {
      // Measured from pixel centres, in units of half the height. With even dimensions the middle
      // of the picture falls between pixels, so the radius never reaches 0 and the division by it
      // below holds.
      const float dx = (static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(kMadeClipWidth)) / half;
      const float dy = (static_cast<float>(row) + 0.5f - half) / half;
      const float radius = std::sqrt(dx * dx + dy * dy);
      const std::size_t at = static_cast<std::size_t>(row * kMadeClipWidth + x);
      // The phase that stays the same in every frame, worked out once because of its square root
      // and arctangent. atan2 jumps by a full turn along the left half of the middle line; as arms
      // is a whole number, the phase jumps by whole turns there and no seam shows.
      still[at] = kTwoPi * kDepthStripes / radius + static_cast<float>(clip.arms) * std::atan2(dy, dx);
      hole[at] = std::fmin(1.0f, radius / kHoleRadius);
    }
  }
  // Rounded to whole frames: 2.5 seconds give 40.
  const long frameCount = std::lround(clip.seconds * kMadeClipFps);
  for (long i = 0; i < frameCount && written; ++i) {
    // The encoder may still hold a reference to the last picture's buffer; drawing into it would
    // change a frame already sent, so libav gives this one a new buffer when needed.
    if (av_frame_make_writable(frame.get()) < 0) return fail("out of memory");
    shade(still, hole, static_cast<float>(i) / kMadeClipFps, brightness);
    fillFrame(*frame, brightness, clip.colour);
    // Counted in the encoder's time base, so frame 8 is shown at 0.5 seconds.
    frame->pts = i;
    if (avcodec_send_frame(encoder.get(), frame.get()) < 0) return fail("the encoder refused a frame");
    drain();
  }
  // A null frame tells the encoder that no more will come, and the drain after it collects the
  // packets it held back.
  avcodec_send_frame(encoder.get(), nullptr);
  drain();
  if (!written) return fail("cannot write the file");
  // The trailer writes the MP4's index, without which the file cannot be played.
  if (av_write_trailer(format.get()) < 0) return fail("cannot finish the file");
  return true;
}

}  // namespace

bool encodeClip(const std::string& file, const MadeClip& clip, std::string& error) {
  return encodeInto(file, clip, error);
}

}  // namespace engine::libav
