#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing and remembers everything: headless runs and tests read what was started and what is
// still sounding.
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId start(const VoiceRequest& request) override;
  void setGain(VoiceId voice, float gain) override;
  void stop(VoiceId voice) override;
  void setPaused(bool paused) override { paused_ = paused; }
  const char* name() const override { return "null"; }

  // Whether the mix is held: what a headless run hears of a frozen game.
  bool paused() const { return paused_; }

  // Every start, in order.
  const std::vector<VoiceRequest>& started() const { return started_; }
  // Voices not stopped yet, with their current gain.
  const std::map<VoiceId, VoiceRequest>& sounding() const { return sounding_; }
  int stopCount() const { return stops_; }

 private:
  std::vector<VoiceRequest> started_;
  std::map<VoiceId, VoiceRequest> sounding_;
  VoiceId next_ = kNoVoice;
  int stops_ = 0;
  bool paused_ = false;
};

}  // namespace engine
