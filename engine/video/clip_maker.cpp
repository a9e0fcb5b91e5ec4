#include "engine/video/clip_maker.h"

#include <cmath>
#include <cstdlib>

#include "engine/media/media_codecs.h"
#include "engine/media/media_probe.h"

namespace engine {

namespace {

// A made clip may be off its length by half a frame and still be the clip asked for.
constexpr double kLengthSlack = 0.5 / kMadeClipFps;

bool encode(const std::string& file, const MadeClip& clip, std::string& error) {
  MediaCodecs* codecs = mediaCodecs(&error);
  return codecs != nullptr && codecs->encodeClip(file, clip, error);
}

bool hasLength(const std::filesystem::path& file, double seconds) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const std::optional<double> length = probeMediaLength(file.string());
  return length && std::abs(*length - seconds) <= kLengthSlack;
}

}  // namespace

std::filesystem::path defaultClipFolder() {
  // As with the data folder, an empty or relative XDG_CACHE_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME");
      xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "wayring" / "clips";
  }
  // Without a home there is no cache worth writing into: an empty folder makes no clips.
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::filesystem::path(home) / ".cache" / "wayring" / "clips";
}

std::filesystem::path madeClipFile(const std::filesystem::path& folder, const MadeClip& clip) {
  return folder / (clip.path + ".mp4");
}

bool writeMadeClip(const std::filesystem::path& file, const MadeClip& clip, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path part = file;
  part += ".part";
  std::string why;
  if (!encode(part.string(), clip, why)) {
    error = file.string() + ": " + why;
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

bool makeClips(const std::filesystem::path& folder, std::span<const MadeClip> clips, std::string& error) {
  bool all = true;
  for (const MadeClip& clip : clips) {
    const std::filesystem::path file = madeClipFile(folder, clip);
    if (hasLength(file, clip.seconds)) continue;
    std::string why;
    if (!writeMadeClip(file, clip, why) && all) {
      error = why;
      all = false;
    }
  }
  return all;
}

}  // namespace engine
