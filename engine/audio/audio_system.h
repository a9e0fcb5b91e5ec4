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
  // A paused mix holds every voice where it stands, and goes on from there when it is let go. Clips are
  // timed in game time, so a pause that should hold them comes with game time stopped (a frozen game
  // state does both); sources may still start and stop while paused.
  bool paused() const { return paused_; }
  void setPaused(bool paused);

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
