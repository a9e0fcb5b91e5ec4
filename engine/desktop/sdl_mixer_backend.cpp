#include "engine/desktop/sdl_mixer_backend.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/desktop/internal/mixer_library.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferSamples = 1024;
constexpr int kVoiceChannels = 32;

bool openDevice(const MixerLibrary& mix) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.openAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferSamples) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

constexpr int kToneRate = 22050;
constexpr float kToneSeconds = 0.15f;
constexpr float kToneLowHz = 330.0f;
constexpr float kToneSpanHz = 550.0f;
constexpr float kToneLevel = 0.25f * 32767.0f;
constexpr const char* kToneKeyPrefix = "\x1ftone:";

// A mono 16-bit WAV in memory: a sine that fades out, its pitch fixed by the clip's path (FNV-1a) so the
// same sound always has the same note and different sounds are told apart.
std::vector<std::uint8_t> toneWav(const std::string& clipPath) {
  std::uint32_t hash = 2166136261u;
  for (char ch : clipPath) {
    hash ^= static_cast<std::uint8_t>(ch);
    hash *= 16777619u;
  }
  const float hz = kToneLowHz + kToneSpanHz * static_cast<float>(hash % 1000u) / 1000.0f;
  const int samples = static_cast<int>(kToneRate * kToneSeconds);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + static_cast<std::size_t>(samples) * 2);
  auto put32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) wav.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  auto put16 = [&](std::uint16_t v) {
    wav.push_back(static_cast<std::uint8_t>(v));
    wav.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* four) {
    for (int k = 0; k < 4; ++k) wav.push_back(static_cast<std::uint8_t>(four[k]));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kToneRate);
  put32(kToneRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / kToneRate;
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(samples);
    const float value = kToneLevel * fade * std::sin(6.28318530718f * hz * t);
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
  }
  return wav;
}

}  // namespace

Mix_Chunk* SdlMixerBackend::toneFor(const std::string& clipPath) {
  const std::string key = kToneKeyPrefix + clipPath;
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.get();
  const std::vector<std::uint8_t> wav = toneWav(clipPath);
  // SDL_mixer copies the samples into the device's format, so the buffer can go.
  Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  chunks_.emplace(key, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk));
  return chunk;
}

// Chunks exist only where the library was found.
void SdlMixerBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
  mixerLibrary()->freeChunk(chunk);
}

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
  std::string missing;
  mix_ = mixerLibrary(&missing);
  if (mix_ == nullptr) {
    log_.error(fmt::format("Audio could not be opened, sounds stay silent: {}", missing));
    return;
  }
  open_ = openDevice(*mix_);
  if (!open_) {
    log_.warning(fmt::format("No sound device ({}); using the dummy audio driver", SDL_GetError()));
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = openDevice(*mix_);
  }
  if (!open_) {
    log_.error(fmt::format("Audio could not be opened, sounds stay silent: {}", SDL_GetError()));
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  mix_->allocateChannels(kVoiceChannels);
  // SDL_mixer marks a held channel by the tick it was held at, so a hold in SDL's very first
  // millisecond would mark nothing and the channel would play on: let that millisecond pass.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!open_) return;
  mix_->haltChannel(-1);
  chunks_.clear();
  mix_->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  Mix_Chunk* chunk = mix_->loadWav(file.c_str());
  if (chunk == nullptr)
    log_.errorOnce(fmt::format("Sound file \"{}\" could not be read: {}", file, SDL_GetError()));
  // A failed read is cached too, so it is not retried on every play.
  chunks_.emplace(file, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk));
  return chunk;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  auto owner = owners_.find(it->second);
  return owner != owners_.end() && owner->second == voice ? it->second : -1;
}

VoiceId SdlMixerBackend::start(const VoiceRequest& request) {
  const VoiceId voice = ++next_;
  if (!open_) return voice;
  const bool tone = request.file.empty();
  Mix_Chunk* chunk = tone ? toneFor(request.clipPath) : chunkFor(request.file);
  if (chunk == nullptr) return voice;
  // A tone never loops: a looping sound with no file beeps once when it starts, not for ever.
  const int channel = mix_->playChannel(-1, chunk, request.loop && !tone ? -1 : 0);
  if (channel < 0) {
    log_.errorOnce(fmt::format("No free sound channel for \"{}\"", request.clipPath));
    return voice;
  }
  mix_->groupChannel(channel, request.group > 0 ? request.group : -1);
  // SDL_mixer lets a channel it starts play even while the others are held.
  if (paused_) mix_->pause(channel);
  channels_[voice] = channel;
  owners_[channel] = voice;
  setGain(voice, request.gain);
  return voice;
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  const float clamped = std::clamp(gain, 0.0f, 1.0f);
  mix_->volume(channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::setPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    mix_->pause(-1);
  } else {
    mix_->resume(-1);
  }
}

bool SdlMixerBackend::voicePaused(VoiceId voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && mix_->paused(channel) != 0;
}

void SdlMixerBackend::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) {
    mix_->haltChannel(channel);
    owners_.erase(channel);
  }
  channels_.erase(voice);
}

}  // namespace engine
