#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class Log;
struct MixerLibrary;

// SDL2_mixer. Opens the default device, or the dummy driver where there is none, so a machine without
// sound still runs the same code path. The library itself is opened with the first backend
// (mixer_library.h); without it the backend stays silent and says so once. Mixer groups become SDL channel
// groups (tagged by group id). SDL_mixer cannot change pitch per channel; pitch only scales how long a clip
// lasts in game time.
class SdlMixerBackend : public AudioBackend {
 public:
  explicit SdlMixerBackend(Log& log);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool open() const { return open_; }
  const std::string& driver() const { return driver_; }

  VoiceId start(const VoiceRequest& request) override;
  void setGain(VoiceId voice, float gain) override;
  void stop(VoiceId voice) override;
  void setPaused(bool paused) override;
  const char* name() const override { return "SDL_mixer"; }

  // Whether the voice's channel stands paused; false for a voice that has no channel.
  bool voicePaused(VoiceId voice) const;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  Mix_Chunk* chunkFor(const std::string& file);
  // A clip with no file sounds as a short tone of its own pitch, so a player hears what the game plays.
  Mix_Chunk* toneFor(const std::string& clipPath);
  int channelOf(VoiceId voice) const;

  Log& log_;
  const MixerLibrary* mix_ = nullptr;
  bool open_ = false;
  std::string driver_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
  std::map<VoiceId, int> channels_;  // silent voices have no channel
  std::map<int, VoiceId> owners_;    // which voice a channel was last given to
  VoiceId next_ = kNoVoice;
  bool paused_ = false;
};

}  // namespace engine
