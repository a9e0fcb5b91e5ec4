#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// The duration in seconds of a sound or video file read by libavformat (through the media module), or
// nothing when the file cannot be opened or does not say, or the module is not there.
std::optional<double> probeMediaLength(const std::string& file);

// The first existing file `root`/`path` + one of `extensions` (tried in order; "" for the path as
// given), or nothing; nothing too when `root` is empty.
std::optional<std::string> findMediaFile(const std::string& root, const std::string& path,
                                         std::initializer_list<const char*> extensions);

}  // namespace engine
