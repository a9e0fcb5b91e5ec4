/*
 * Finds the media module's shared library, binds its entry point and hands out the MediaCodecs it
 * returns. The search runs once, on the first call of mediaCodecs(), and its outcome is kept:
 * after a failure each later caller gets null and the same reason until the program is started
 * again.
 */
#include "engine/video/media_codecs.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/shared_library.h"

namespace engine {

namespace {

constexpr const char* kModuleFile = "libwayring_media.so";

// Beside the running program first (a copy moved with its module), then where the build put it.
std::vector<std::filesystem::path> modulePlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(program.parent_path() / kModuleFile);
#ifdef WAYRING_MEDIA_MODULE
  places.emplace_back(WAYRING_MEDIA_MODULE);
#endif
  return places;
}

struct LoadedModule {
  MediaCodecs* codecs = nullptr;
  std::string problem;
};

LoadedModule loadModule() {
  LoadedModule loaded;
  for (const std::filesystem::path& place : modulePlaces()) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    std::optional<SharedLibrary> module = SharedLibrary::open(place.string(), loaded.problem);
    MediaCodecsEntry entry = nullptr;
    // A file that does not load or lacks the entry point does not end the search; the next place
    // is still tried.
    if (!module || !module->bind(entry, kMediaCodecsEntry, loaded.problem)) continue;
    loaded.codecs = entry();
    // Drops the reason left by an earlier place that failed.
    loaded.problem.clear();
    return loaded;
  }
  // Still empty when no place held a file.
  if (loaded.problem.empty())
    loaded.problem = std::string("the video module ") + kModuleFile + " is not installed";
  return loaded;
}

}  // namespace

MediaCodecs* mediaCodecs(std::string* error) {
  static const LoadedModule loaded = loadModule();
  if (loaded.codecs == nullptr && error != nullptr) *error = loaded.problem;
  return loaded.codecs;
}

}  // namespace engine
