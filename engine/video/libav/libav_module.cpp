// The media module's entry point and its length probe. Built as a module of its own and loaded on first
// use (see media_codecs.h); nothing here may call into the program, which exports nothing to it.
#include "engine/video/libav/libav_codecs.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace engine::libav {

std::optional<double> probeLength(const std::string& file) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
  std::optional<double> length;
  if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration != AV_NOPTS_VALUE &&
      format->duration > 0) {
    length = static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  avformat_close_input(&format);
  return length;
}

namespace {

class Codecs final : public MediaCodecs {
 public:
  std::optional<double> probeLength(const std::string& file) override { return libav::probeLength(file); }
  std::unique_ptr<VideoStream> openVideo(const std::string& file, std::string& error) override {
    return libav::openVideo(file, error);
  }
  bool encodeClip(const std::string& file, const MadeClip& clip, std::string& error) override {
    return libav::encodeClip(file, clip, error);
  }
};

}  // namespace

}  // namespace engine::libav

extern "C" __attribute__((visibility("default"))) engine::MediaCodecs* wayringMediaCodecs() {
  static engine::libav::Codecs codecs;
  return &codecs;
}
