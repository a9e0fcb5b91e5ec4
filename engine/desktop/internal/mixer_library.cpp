/*
 * Resolves SDL_mixer's functions by name at run time and returns them as one table. A
 * function-local static builds the table during the first call and later calls reuse it. Callers
 * must check for null before using a pointer from it.
 */
#include "engine/desktop/internal/mixer_library.h"

#include "engine/core/shared_library.h"

namespace engine {

namespace {
// The name the library is installed under for programs built against SDL_mixer 2.
constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";
}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
  static const BoundLibrary<MixerLibrary> loaded(kMixerLibraryFile, [](const SharedLibrary& library,
                                                                       MixerLibrary& f, std::string& e) {
    // The `&&` chain stops at the first function that cannot be bound, so binding succeeds only
    // with all of them present.
    return library.bind(f.openAudio, "Mix_OpenAudio", e) && library.bind(f.closeAudio, "Mix_CloseAudio", e) &&
           library.bind(f.allocateChannels, "Mix_AllocateChannels", e) &&
           library.bind(f.loadWav, "Mix_LoadWAV", e) && library.bind(f.loadWavRw, "Mix_LoadWAV_RW", e) &&
           library.bind(f.freeChunk, "Mix_FreeChunk", e) &&
           library.bind(f.playChannel, "Mix_PlayChannel", e) &&
           library.bind(f.groupChannel, "Mix_GroupChannel", e) && library.bind(f.volume, "Mix_Volume", e) &&
           library.bind(f.haltChannel, "Mix_HaltChannel", e) && library.bind(f.pause, "Mix_Pause", e) &&
           library.bind(f.resume, "Mix_Resume", e) && library.bind(f.paused, "Mix_Paused", e);
  });
  return loaded.get(error);
}

}  // namespace engine
