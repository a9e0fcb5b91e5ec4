#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer's functions, found in the library the first time a mixer backend opens rather than linked:
// the library and the dozen decoders it pulls in (MIDI, tracker modules, MP3, FLAC, Opus) stay out of a
// program that never plays a sound, every headless run among them.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV) loadWav = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_GroupChannel) groupChannel = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_Paused) paused = nullptr;
};

// Loaded on the first call and kept; null, with the reason in `error`, when the library or one of these
// functions is missing.
const MixerLibrary* mixerLibrary(std::string* error = nullptr);

}  // namespace engine
