/*
 * Ties a file name to the VideoStream opened from it. open() asks mediaCodecs() for the codecs and
 * builds a decoder only around a stream that opened, so the methods that forward to stream_ need
 * no null check. The name is kept because rewind() opens the file again.
 */
#include "engine/video/internal/video_decoder.h"

#include "engine/media/media_codecs.h"

namespace engine {

VideoDecoder::VideoDecoder(std::string file, std::unique_ptr<VideoStream> stream)
    : file_(std::move(file)), stream_(std::move(stream)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& file, std::string* error) {
  std::string why;
  MediaCodecs* codecs = mediaCodecs(&why);
  std::unique_ptr<VideoStream> stream = codecs != nullptr ? codecs->openVideo(file, why) : nullptr;
  if (stream == nullptr) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(file, std::move(stream)));
}

double VideoDecoder::length() const {
  return stream_->length();
}
int VideoDecoder::width() const {
  return stream_->width();
}
int VideoDecoder::height() const {
  return stream_->height();
}
const RgbaImage& VideoDecoder::frame() const {
  return stream_->frame();
}
double VideoDecoder::frameTime() const {
  return stream_->frameTime();
}
bool VideoDecoder::advanceTo(double seconds) {
  return stream_->advanceTo(seconds);
}

bool VideoDecoder::rewind() {
  std::string error;
  MediaCodecs* codecs = mediaCodecs(&error);
  std::unique_ptr<VideoStream> fresh = codecs != nullptr ? codecs->openVideo(file_, error) : nullptr;
  if (fresh == nullptr) return false;
  // The old stream is let go only once the new one is open, so after a failed rewind the decoder
  // still has its last frame.
  stream_ = std::move(fresh);
  return true;
}

}  // namespace engine
