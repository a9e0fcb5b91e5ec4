#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/resources.h"

namespace engine {

class AudioMixer;

inline constexpr const char* kMasterVolumeParameter = "MasterVolume";
// The floor of mixer volumes: a gain of 0 (or less) is written as this many decibels.
inline constexpr float kSilenceDecibels = -60.0f;

float decibelsToGain(float decibels);
float gainToDecibels(float gain);

// A named output of a mixer ("Master/SFX/Impact"). Sources route to one; its volume is in decibels.
class MixerGroup : public Slotted<MixerGroup> {
 public:
  using HandleBase = MixerGroup;
  static constexpr const char* kHandleKind = "mixer group";

  MixerGroup(AudioMixer& mixer, std::string path);
  MixerGroup(const MixerGroup&) = delete;
  MixerGroup& operator=(const MixerGroup&) = delete;

  const std::string& path() const { return path_; }
  // The last segment of the path.
  const std::string& name() const { return name_; }
  AudioMixer& mixer() const { return *mixer_; }
  // Unique among live groups (its slot), so a backend can use it as a channel-group tag; never 0.
  int id() const { return static_cast<int>(slotId().index) + 1; }

  float volumeDecibels() const { return volumeDb_; }
  void setVolumeDecibels(float decibels) { volumeDb_ = decibels; }
  // This group's gain times its mixer's master volume.
  float gain() const;

 private:
  AudioMixer* mixer_;
  std::string path_;
  std::string name_;
  float volumeDb_ = 0.0f;
};

// A mixer: its groups and its exposed float parameters ("MasterVolume" in decibels, 0 at first).
// Loaded by resource path like any asset; content builds one and registers it.
class AudioMixer : public Resource {
 public:
  static constexpr const char* kResourceKind = "audio mixer";

  explicit AudioMixer(std::string name);

  const std::string& name() const { return name_; }
  // Adds a group by its full path; groups keep the order they were added in.
  Handle<MixerGroup> addGroup(std::string path);
  // Groups whose path is `subPath` or ends with "/" + `subPath`, in the order added.
  std::vector<Handle<MixerGroup>> findMatchingGroups(std::string_view subPath) const;

  // Only exposed parameters can be set; an unknown name is refused (false) as the mixer would.
  void exposeParameter(std::string name, float value = 0.0f);
  bool setFloat(std::string_view name, float value);
  std::optional<float> getFloat(std::string_view name) const;

  float masterGain() const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<MixerGroup>> groups_;
  std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace engine
