/*
 * Reads a media file's length from its container and looks files up by trying extensions under a
 * root folder. Both answer with an empty optional instead of an error message.
 */
#include "engine/video/media_probe.h"

#include <filesystem>

extern "C" {
#include <libavformat/avformat.h>
}

namespace engine {

std::optional<double> probeMediaLength(const std::string& file) {
  AVFormatContext* format = nullptr;
  // A failed open frees the context itself, so there is nothing to close.
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
  std::optional<double> length;
  if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration != AV_NOPTS_VALUE && format->duration > 0) {
    length = static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  avformat_close_input(&format);
  return length;
}

std::optional<std::string> findMediaFile(const std::string& root, const std::string& path,
                                         std::initializer_list<const char*> extensions) {
  // An empty root would make the search relative to the working directory.
  if (root.empty()) return std::nullopt;
  // The order counts: the first extension that names a regular file wins.
  for (const char* ext : extensions) {
    const std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

}  // namespace engine
