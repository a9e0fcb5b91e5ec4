#pragma once

#include <string>
#include <string_view>

#include "engine/scene/resources.h"

namespace engine {

// A travel clip by resource path: its length in seconds (64-bit, as the preview panel compares it) and
// the file to decode, empty where the package has none.
class VideoClip : public Resource {
 public:
  static constexpr const char* kResourceKind = "video clip";

  VideoClip(double lengthSeconds, std::string file) : length_(lengthSeconds), file_(std::move(file)) {}

  double length() const { return length_; }
  const std::string& file() const { return file_; }

 private:
  double length_;
  std::string file_;
};

// Registers a clip at `path`: the file under `root` where it exists (its duration then wins), otherwise
// a clip known only by `lengthSeconds`.
Handle<VideoClip> registerVideoClip(Resources& resources, std::string_view path, double lengthSeconds,
                                    const std::string& root = {});

}  // namespace engine
