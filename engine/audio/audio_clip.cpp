/*
 * Turns resource paths into sound clips whose length is probed from the file on disk.
 * registerClip() falls back to silence of the given length, while the installed loader returns
 * null when no file is found or its length can't be read.
 */
#include "engine/audio/audio_clip.h"

#include <optional>

#include "engine/media/media_probe.h"

namespace engine {
namespace {

std::optional<std::string> findSoundFile(const std::string& root, const std::string& path) {
  return findMediaFile(root, path, {"", ".wav", ".ogg", ".mp3", ".flac"});
}

std::unique_ptr<AudioClip> clipFromFile(const std::string& file) {
  const std::optional<double> length = probeMediaLength(file);
  if (!length) return nullptr;
  return std::make_unique<AudioClip>(static_cast<float>(*length), file);
}

}  // namespace

Handle<AudioClip> registerClip(Resources& resources, std::string_view path, float lengthSeconds,
                               const std::string& root) {
  // The normalised path serves both as the file search path and as the resource key.
  const std::string key = Resources::normalize(path);
  if (auto file = findSoundFile(root, key)) {
    if (auto clip = clipFromFile(*file)) return resources.add(key, std::move(clip));
  }
  return resources.add(key, std::make_unique<AudioClip>(lengthSeconds, std::string()));
}

void installClipLoader(Resources& resources, std::string root) {
  // The loader owns its copy of root because it is called after this function has returned.
  resources.setLoader<AudioClip>(
      [root = std::move(root)](const std::string& path) -> std::unique_ptr<AudioClip> {
        auto file = findSoundFile(root, path);
        return file ? clipFromFile(*file) : nullptr;
      });
}

}  // namespace engine
