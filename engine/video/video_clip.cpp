/*
 * Registers a clip under its normalized path, with the file's measured length or the caller's.
 */
#include "engine/video/video_clip.h"

#include <memory>

#include "engine/media/media_probe.h"

namespace engine {

Handle<VideoClip> registerVideoClip(Resources& resources, std::string_view path, double lengthSeconds,
                                    const std::string& root) {
  const std::string key = Resources::normalize(path);
  // The empty extension comes first, for a path that already carries its own. A file whose length
  // cannot be read is passed over.
  if (auto file = findMediaFile(root, key, {"", ".mp4", ".webm", ".mkv", ".avi", ".ogv"})) {
    if (auto length = probeMediaLength(*file))
      return resources.add(key, std::make_unique<VideoClip>(*length, *file));
  }
  return resources.add(key, std::make_unique<VideoClip>(lengthSeconds, std::string()));
}

}  // namespace engine
