#pragma once

#include <string>

namespace engine {

// What a backend needs to start a voice. Gains are linear and already include the source's volume,
// distance, group and master volume.
struct VoiceRequest {
  std::string clipPath;
  std::string file;  // empty: the clip is silence
  std::string objectName;
  bool loop = false;
  float gain = 1.0f;
  float pitch = 1.0f;
  int group = 0;  // MixerGroup::id(), 0 for the default output
};

using VoiceId = int;
inline constexpr VoiceId kNoVoice = 0;

// Where voices are heard. The audio system owns playback state and timing (clips end by game time), so
// a backend only starts, adjusts, holds and stops what it is told; stopping an unknown voice does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId start(const VoiceRequest& request) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  virtual void stop(VoiceId voice) = 0;
  // Holds every voice where it stands, or lets them all go on from there. A voice started while held
  // waits held as well, so nothing sounds until the mix goes on.
  virtual void setPaused(bool paused) = 0;
  virtual const char* name() const = 0;
};

}  // namespace engine
