/*
 * Hands out ids counting up from kNoVoice; a gain or stop for a voice no longer sounding changes
 * nothing, not even the stop count.
 */
#include "engine/audio/null_audio_backend.h"

namespace engine {

VoiceId NullAudioBackend::start(const VoiceRequest& request) {
  started_.push_back(request);
  sounding_[++next_] = request;
  return next_;
}

void NullAudioBackend::setGain(VoiceId voice, float gain) {
  auto it = sounding_.find(voice);
  if (it != sounding_.end()) it->second.gain = gain;
}

void NullAudioBackend::stop(VoiceId voice) {
  if (sounding_.erase(voice) > 0) ++stops_;
}

}  // namespace engine
