// A video file's pictures, decoded with libavcodec and converted to RGBA with libswscale. Only forward
// playback from the start is needed (travel clips play through once).
#include "engine/video/libav/libav_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine::libav {

namespace {

// Owns the libav objects of one open file. The pointers start as null and the free functions
// accept null, so the destructor also cleans up after an open() that stopped halfway.
struct Decoding {
  std::string file;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVFrame* decoded = nullptr;
  AVPacket* packet = nullptr;
  int stream = -1;
  double timeBase = 0.0;
  double length = 0.0;
  // Negative until the first frame is converted; advanceTo and VideoPlayer::picture() both go by
  // the sign.
  double frameTime = -1.0;
  double nextTime = 0.0;  // estimated time of the frame after the current one
  bool drained = false;
  RgbaImage image;

  ~Decoding() {
    av_packet_free(&packet);
    av_frame_free(&decoded);
    sws_freeContext(scale);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool open(std::string* error) {
    auto fail = [error](const char* what) {
      if (error != nullptr) *error = what;
      return false;
    };
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return fail("cannot open the file");
    if (avformat_find_stream_info(format, nullptr) < 0) return fail("no stream information");
    const AVCodec* decoder = nullptr;
    // Lets libav choose the video stream and names a decoder for it.
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr) return fail("no video stream");
    AVStream* s = format->streams[stream];
    codec = avcodec_alloc_context3(decoder);
    if (codec == nullptr || avcodec_parameters_to_context(codec, s->codecpar) < 0)
      return fail("bad codec parameters");
    if (avcodec_open2(codec, decoder, nullptr) < 0) return fail("cannot open the decoder");
    timeBase = av_q2d(s->time_base);
    // The container's duration is in microseconds (2500000 is 2.5 seconds) and comes first, as in
    // the length probe; the stream's own, in its own time base, is the fallback. With neither,
    // length stays 0.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
      length = static_cast<double>(format->duration) / AV_TIME_BASE;
    } else if (s->duration != AV_NOPTS_VALUE) {
      length = static_cast<double>(s->duration) * timeBase;
    }
    // The size stays as it is; only the pixel format changes.
    scale = sws_getContext(codec->width, codec->height, codec->pix_fmt, codec->width, codec->height,
                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scale == nullptr) return fail("no pixel conversion");
    decoded = av_frame_alloc();
    packet = av_packet_alloc();
    image = RgbaImage::filled(codec->width, codec->height, 0x000000ffu);
    return decoded != nullptr && packet != nullptr;
  }

  // The next decoded frame, or false at the end of the stream.
  bool decodeNext() {
    while (true) {
      const int got = avcodec_receive_frame(codec, decoded);
      if (got == 0) return true;
      if (got != AVERROR(EAGAIN) || drained) return false;
      if (av_read_frame(format, packet) < 0) {
        // Marks that the closing null packet has been sent, so that it goes out once and a decoder
        // with nothing left ends the loop.
        drained = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      // Packets of other streams, such as sound, are skipped, but each packet read has to be
      // released before the next read.
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }

  // Overwrites the one image in place, so a reference obtained from frame() shows the new picture
  // after the next advance.
  void convert() {
    std::uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {image.width * 4, 0, 0, 0};
    sws_scale(scale, decoded->data, decoded->linesize, 0, codec->height, planes, strides);
    const std::int64_t pts = decoded->best_effort_timestamp;
    // Without a known frame rate, 25 frames a second is assumed.
    const double frameStep = codec->framerate.num > 0 ? av_q2d(av_inv_q(codec->framerate)) : 1.0 / 25.0;
    // A frame without a timestamp is placed one step after the one before it. At 16 frames a
    // second, a frame at 0.5 seconds sets nextTime to 0.5625.
    frameTime = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase : frameTime + frameStep;
    nextTime = frameTime + frameStep;
  }
};

class Stream final : public VideoStream {
 public:
  explicit Stream(std::unique_ptr<Decoding> decoding) : d_(std::move(decoding)) {}
  double length() const override { return d_->length; }
  int width() const override { return d_->image.width; }
  int height() const override { return d_->image.height; }
  const RgbaImage& frame() const override { return d_->image; }
  double frameTime() const override { return d_->frameTime; }
  // Decodes until the frame after the current one is not yet due. With frames 0.0625 apart and 0.5
  // showing, a call for 0.6 takes the frame at 0.5625 and stops, as the next is due at 0.625. The
  // first call takes a frame whatever the time, an earlier time changes nothing, and past the end
  // the last picture stays.
  bool advanceTo(double seconds) override {
    bool changed = false;
    // Frames that are already late are still decoded, because later ones may be built on them.
    while ((d_->frameTime < 0.0 || d_->nextTime <= seconds) && d_->decodeNext()) {
      d_->convert();
      changed = true;
    }
    return changed;
  }

 private:
  std::unique_ptr<Decoding> d_;
};

}  // namespace

// On failure the half-opened Decoding is freed here and the caller gets null.
std::unique_ptr<VideoStream> openVideo(const std::string& file, std::string& error) {
  auto decoding = std::make_unique<Decoding>();
  decoding->file = file;
  if (!decoding->open(&error)) return nullptr;
  return std::make_unique<Stream>(std::move(decoding));
}

}  // namespace engine::libav
