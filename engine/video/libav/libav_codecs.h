#pragma once

// Private to the media module: what its entry point puts together.

#include <memory>
#include <optional>
#include <string>

#include "engine/media/media_codecs.h"

namespace engine::libav {

std::optional<double> probeLength(const std::string& file);
std::unique_ptr<VideoStream> openVideo(const std::string& file, std::string& error);
bool encodeClip(const std::string& file, const MadeClip& clip, std::string& error);

}  // namespace engine::libav
