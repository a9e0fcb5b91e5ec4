#pragma once

#include <memory>
#include <string>

#include "engine/core/rgba_image.h"

namespace engine {

class VideoStream;

// Reads a video file's frames in order, converted to RGBA for the window. Only forward playback from
// the start is needed (travel clips play through once), so rewind() simply reopens the stream. The
// decoding itself is the media module's (media_codecs.h), loaded by the first open().
class VideoDecoder {
 public:
  // Nothing (and `error` set) when the file has no decodable video stream.
  static std::unique_ptr<VideoDecoder> open(const std::string& file, std::string* error = nullptr);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  double length() const;
  int width() const;
  int height() const;

  // Decodes up to the frame shown at `seconds` into the clip; true when frame() changed.
  bool advanceTo(double seconds);
  const RgbaImage& frame() const;
  // The time in seconds of the frame in frame(), negative before the first.
  double frameTime() const;
  bool rewind();

 private:
  VideoDecoder(std::string file, std::unique_ptr<VideoStream> stream);
  std::string file_;
  std::unique_ptr<VideoStream> stream_;
};

}  // namespace engine
