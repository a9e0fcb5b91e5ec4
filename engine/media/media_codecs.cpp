/*
 * Loads the video module through one function-local static, so threads that make the first call
 * together wait for a single load, and a failed load is kept like a successful one.
 */
#include "engine/media/media_codecs.h"

#include "engine/core/shared_library.h"

namespace engine {

namespace {

constexpr const char* kModuleFile = "libwayring_media.so";
#ifdef WAYRING_MEDIA_MODULE
constexpr const char* kBuiltModule = WAYRING_MEDIA_MODULE;
#else
constexpr const char* kBuiltModule = "";
#endif

}  // namespace

MediaCodecs* mediaCodecs(std::string* error) {
  static const LoadedModule<MediaCodecs> loaded =
      loadProgramModule<MediaCodecs>(kModuleFile, kBuiltModule, kMediaCodecsEntry, "video module");
  if (loaded.result == nullptr && error != nullptr) *error = loaded.problem;
  return loaded.result;
}

}  // namespace engine
