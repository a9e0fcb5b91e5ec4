/*
 * Keeps playback as game-time state beside the backend's voices. begin() notes the start time and
 * asks the AudioSystem for a voice; advance() measures the clock against the noted times to end
 * one-shots, begin a delayed play and release a finished clip. release() ends only the main
 * playback, while stop() also drops the delayed start and the one-shots.
 */
#include "engine/audio/sound_source.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {

// The playback members are left at their defaults: a copied voice id would let the copy stop the
// original's sound.
SoundSource::SoundSource(const SoundSource& other)
    : ComponentOf<SoundSource>(other),
      loop(other.loop),
      playOnLoad(other.playOnLoad),
      volume(other.volume),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      clip_(other.clip_),
      output_(other.output_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {}

AudioSystem* SoundSource::audio() const {
  return engine().system<AudioSystem>();
}

float SoundSource::clipLength() const {
  const AudioClip* c = clip_.get();
  return c != nullptr ? c->length() : 0.0f;
}

float SoundSource::playbackTime() const {
  if (!playing_) return 0.0f;
  return static_cast<float>((time().time - startedAt_) * std::fabs(pitch));
}

void SoundSource::play() {
  pendingStart_.reset();
  begin(time().time);
}

void SoundSource::playDelayed(float seconds) {
  pendingStart_ = time().time + static_cast<double>(seconds);
  if (auto* a = audio()) a->track(*this);
}

void SoundSource::stop() {
  pendingStart_.reset();
  release();
  releaseOneShots();
}

void SoundSource::playOneShot(Handle<AudioClip> clip) {
  const AudioClip* c = clip.get();
  if (c == nullptr) return;
  const double speed = std::fabs(pitch);
  // A pitch of 0 would hold the sound for ever; it is heard for the clip's own length instead.
  const double length = speed > 0.0 ? c->length() / speed : c->length();
  // At pitch 2 a 3 s clip ends 1.5 s from now. Without an audio system the shot is still listed,
  // with no voice.
  OneShot shot{kNoVoice, time().time + length};
  if (auto* a = audio()) {
    a->track(*this);
    shot.voice = a->startVoice(*this, *c, false);
  }
  oneShots_.push_back(shot);
}

void SoundSource::stopVoice(VoiceId voice) const {
  if (auto* a = audio()) a->backend().stop(voice);
}

void SoundSource::releaseOneShots() {
  for (const OneShot& shot : oneShots_) stopVoice(shot.voice);
  oneShots_.clear();
}

void SoundSource::begin(double now) {
  // Comes before the clip check, so a source that has lost its clip also falls silent when played
  // again.
  release();
  if (!clip_) {
    log().errorOnce(fmt::format("Sound source on \"{}\" has no clip ({}); nothing plays", object().name(),
                                clip_.describe()));
    return;
  }
  playing_ = true;
  startedAt_ = now;
  if (auto* a = audio()) {
    a->track(*this);
    voice_ = a->startVoice(*this);
  }
}

void SoundSource::release() {
  if (voice_ != kNoVoice) {
    stopVoice(voice_);
    voice_ = kNoVoice;
  }
  playing_ = false;
}

void SoundSource::advance(double now) {
  // One-shots end on their own clock, so they are handled before the early return for a source
  // that is not playing.
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (now < shot.endsAt) return false;
    stopVoice(shot.voice);
    return true;
  });
  if (pendingStart_ && now >= *pendingStart_) {
    pendingStart_.reset();
    // Counts from this frame's time, not the due time: due at 2.00 and noticed at 2.01, the clip
    // starts at 2.01.
    begin(now);
  }
  if (!playing_ || loop) return;
  const double speed = std::fabs(pitch);
  // A pitch of 0 holds the clip where it is, as a stopped tape would.
  if (speed > 0.0 && (now - startedAt_) * speed >= clipLength()) release();
}

void SoundSource::onEnable() {
  if (playOnLoad) play();
}

void SoundSource::onDisable() {
  stop();
}

bool SoundSource::sounding() const {
  return playing_ || pendingStart_.has_value() || !oneShots_.empty();
}

}  // namespace engine
