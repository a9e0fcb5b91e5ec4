#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"

namespace engine {

// Steps every enabled sound source in game time once a frame (delayed starts, clip ends) and keeps the
// backend's gains current: volume x distance roll-off (blended by the source's spatial blend) x output
// group x master volume.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  AudioBackend& backend() { return *backend_; }

  // Linear gain over everything, 1 unchanged.
  float masterVolume() const { return master_; }
  void setMasterVolume(float gain) { master_ = gain; }
  // A paused mix is silent. Backends cannot hold a voice where it is, so voices play on unheard; clips end
  // by game time, which a pause at time scale 0 stops as well.
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  // Linear gain a source would have now, with the current listener.
  float gainOf(const SoundSource& source) const;

  void onFrameEnd(Engine& engine) override;

 private:
  friend class SoundSource;
  void track(SoundSource& source);
  VoiceId startVoice(const SoundSource& source);
  VoiceId startVoice(const SoundSource& source, const AudioClip& clip, bool loop);
  float gainOf(const SoundSource& source, const SoundListener* listener) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<SoundSource>> sources_;
  float master_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
