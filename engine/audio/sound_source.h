#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

// A sound on a scene object. play() always starts from the beginning, even over itself; callers that
// mean "start unless playing" check isPlaying() first. stop() is unconditional and also cancels a
// delayed start. Minimum and maximum distances are kept exactly as set, in whatever order, and never
// corrected against each other (scenes mute a loop by giving it 0.1 and 0.101).
// Timing is game time, stepped by the AudioSystem: a non-looping source stops by itself once its clip
// has run (length / |pitch|); without an AudioSystem a source keeps its state but never advances.
class SoundSource final : public ComponentOf<SoundSource> {
 public:
  SoundSource() = default;
  // A copy (instantiation) takes the settings, not the playback.
  SoundSource(const SoundSource& other);

  const Handle<AudioClip>& clip() const { return clip_; }
  void setClip(Handle<AudioClip> clip) { clip_ = std::move(clip); }
  // The clip's length in seconds, 0 without a clip.
  float clipLength() const;

  void play();
  // Starts (from the beginning) once `seconds` of game time have passed; a later call replaces the
  // pending one, stop() cancels it. What is playing now goes on until then.
  void playDelayed(float seconds);
  // Plays `clip` once over whatever the source plays, with the source's settings, without touching its
  // own clip or playback; several may overlap. stop() and disabling end them too.
  void playOneShot(Handle<AudioClip> clip);
  std::size_t oneShotCount() const { return oneShots_.size(); }
  void stop();
  bool isPlaying() const { return playing_; }
  bool hasPendingStart() const { return pendingStart_.has_value(); }
  // Seconds into the clip (pitch applied), 0 when stopped.
  float playbackTime() const;

  bool loop = false;
  bool playOnLoad = false;  // plays each time the source is enabled, first when its scene starts
  float volume = 1.0f;
  float pitch = 1.0f;
  float spatialBlend = 0.0f;  // 0 flat, 1 fully positional

  float minDistance() const { return minDistance_; }
  void setMinDistance(float distance) { minDistance_ = distance; }
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float distance) { maxDistance_ = distance; }

  // Empty: the default output.
  const Handle<MixerGroup>& outputGroup() const { return output_; }
  void setOutputGroup(Handle<MixerGroup> group) { output_ = std::move(group); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* audio() const;
  void begin(double now);
  void release();
  void releaseOneShots();
  void stopVoice(VoiceId voice) const;
  bool sounding() const;  // playing, waiting to start or with one-shots still going
  // Called once a frame by the audio system with the game time.
  void advance(double now);

  Handle<AudioClip> clip_;
  Handle<MixerGroup> output_;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool playing_ = false;
  double startedAt_ = 0.0;
  std::optional<double> pendingStart_;  // game time at which a delayed play begins
  VoiceId voice_ = kNoVoice;
  struct OneShot {
    VoiceId voice = kNoVoice;
    double endsAt = 0.0;
  };
  std::vector<OneShot> oneShots_;
};

// Where sounds are heard from; the first active one in the scene counts.
class SoundListener : public ComponentOf<SoundListener> {};

}  // namespace engine
