/*
 * Plays voices on SDL_mixer channels. start() takes the file's chunk from the cache, claims a free
 * channel and enters the pair in two maps, voice to channel and channel to voice. setGain() and
 * stop() go through channelOf(), since a channel whose sound has ended is reused for later voices.
 * An id comes back even when nothing could be played, and later calls on it have no effect.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferSamples = 1024;
constexpr int kVoiceChannels = 32;

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferSamples) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

void SdlMixerBackend::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
  open_ = openDevice();
  if (!open_) {
    log_.warning(fmt::format("No sound device ({}); using the dummy audio driver", SDL_GetError()));
    // SDL reads this variable when its audio subsystem starts, so it has to be set before the
    // second try.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = openDevice();
  }
  if (!open_) {
    log_.error(fmt::format("Audio could not be opened, sounds stay silent: {}", Mix_GetError()));
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  Mix_AllocateChannels(kVoiceChannels);
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Mix_FreeChunk belongs before Mix_CloseAudio, so the cache is emptied here and not left to the
  // members' own destruction.
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) log_.errorOnce(fmt::format("Sound file \"{}\" could not be read: {}", file, Mix_GetError()));
  // A failed read is cached too, so it is not retried on every play.
  chunks_.emplace(file, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk));
  return chunk;
}

// Both maps must agree. If voice 1 ended on channel 0 and voice 2 now plays there, channels_ still
// says 0 for voice 1 but owners_[0] is 2, so voice 1 gives -1 and stopping it cannot cut off voice
// 2.
int SdlMixerBackend::channelOf(VoiceId voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  auto owner = owners_.find(it->second);
  return owner != owners_.end() && owner->second == voice ? it->second : -1;
}

VoiceId SdlMixerBackend::start(const VoiceRequest& request) {
  const VoiceId voice = ++next_;
  if (!open_ || request.file.empty()) return voice;
  Mix_Chunk* chunk = chunkFor(request.file);
  if (chunk == nullptr) return voice;
  const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
  if (channel < 0) {
    log_.errorOnce(fmt::format("No free sound channel for \"{}\"", request.clipPath));
    return voice;
  }
  // A channel keeps its group from the voice before, so "no group" (-1) has to be set as well.
  Mix_GroupChannel(channel, request.group > 0 ? request.group : -1);
  channels_[voice] = channel;
  owners_[channel] = voice;
  setGain(voice, request.gain);
  return voice;
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  const float clamped = std::clamp(gain, 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    owners_.erase(channel);
  }
  channels_.erase(voice);
}

}  // namespace engine
