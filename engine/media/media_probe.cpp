/*
 * Finds media files under a root by trying extensions, and asks the codecs module for their
 * length.
 */
#include "engine/media/media_probe.h"

#include <filesystem>

#include "engine/media/media_codecs.h"

namespace engine {

std::optional<double> probeMediaLength(const std::string& file) {
  MediaCodecs* codecs = mediaCodecs();
  return codecs != nullptr ? codecs->probeLength(file) : std::nullopt;
}

std::optional<std::string> findMediaFile(const std::string& root, const std::string& path,
                                         std::initializer_list<const char*> extensions) {
  if (root.empty()) return std::nullopt;
  for (const char* ext : extensions) {
    // The extension is joined to the text before the root goes in front: "assets", "music/theme"
    // and ".ogg" give "assets/music/theme.ogg".
    const std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
    // With an error code the check returns false instead of throwing, so the next extension is
    // tried.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

}  // namespace engine
