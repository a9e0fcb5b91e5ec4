#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/rgba_image.h"

namespace engine {

struct MadeClip;

// A video file's pictures in RGBA, read forward from its start.
class VideoStream {
 public:
  virtual ~VideoStream() = default;
  virtual double length() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Decodes up to the frame shown at `seconds` into frame(); true when frame() changed.
  virtual bool advanceTo(double seconds) = 0;
  virtual const RgbaImage& frame() const = 0;
  // The time in seconds of the frame in frame(), negative before the first.
  virtual double frameTime() const = 0;
};

// What the game asks of libav. It lives in a module of its own, loaded the first time something needs
// it: libav and the hundred-odd libraries it pulls in are not loaded at start-up, and a run that decodes
// and makes no clip (every headless one) never loads them at all.
class MediaCodecs {
 public:
  // The duration in seconds of a sound or video file, or nothing when it cannot be opened or does not say.
  virtual std::optional<double> probeLength(const std::string& file) = 0;
  // Null, with the reason in `error`, when the file has no decodable video stream.
  virtual std::unique_ptr<VideoStream> openVideo(const std::string& file, std::string& error) = 0;
  // Encodes `clip` into `file` as MPEG-4; false, with the reason in `error`, when it cannot.
  virtual bool encodeClip(const std::string& file, const MadeClip& clip, std::string& error) = 0;

 protected:
  ~MediaCodecs() = default;
};

// The module's codecs, loaded on the first call and kept for the program's life; null, with the
// reason in `error`, when the module cannot be loaded (that is then said on every call).
MediaCodecs* mediaCodecs(std::string* error = nullptr);

// The module's only entry point, a C function of this name and type.
inline constexpr const char* kMediaCodecsEntry = "wayringMediaCodecs";
using MediaCodecsEntry = MediaCodecs* (*)();

}  // namespace engine
