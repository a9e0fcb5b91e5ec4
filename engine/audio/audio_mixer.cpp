/*
 * Converts between decibels and linear gain, and scales each group's volume by its mixer's master
 * volume. Gains are worked out on request, so a changed volume counts from the next read. Groups
 * point back to their mixer, which must therefore stay at one address while they live.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
// Amplitude scale: -20 dB gives 0.1, and -60 dB gives 0.001, not zero.
float decibelsToGain(float decibels) {
  return std::pow(10.0f, decibels / 20.0f);
}

float gainToDecibels(float gain) {
  // Written as a negation so that NaN also ends up at the floor.
  if (!(gain > 0.0f)) return kSilenceDecibels;
  return std::max(kSilenceDecibels, 20.0f * std::log10(gain));
}

MixerGroup::MixerGroup(AudioMixer& mixer, std::string path) : mixer_(&mixer), path_(std::move(path)) {
  const std::size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

float MixerGroup::gain() const {
  return decibelsToGain(volumeDb_) * mixer_->masterGain();
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  exposeParameter(kMasterVolumeParameter);
}

Handle<MixerGroup> AudioMixer::addGroup(std::string path) {
  groups_.push_back(std::make_unique<MixerGroup>(*this, std::move(path)));
  return Handle<MixerGroup>(groups_.back().get());
}

std::vector<Handle<MixerGroup>> AudioMixer::findMatchingGroups(std::string_view subPath) const {
  std::vector<Handle<MixerGroup>> found;
  if (subPath.empty()) return found;
  for (const auto& g : groups_) {
    const std::string& p = g->path();
    const bool whole = p == subPath;
    // The tail must start right after a slash: "Impact" matches "Master/SFX/Impact", "pact" does
    // not. The size test keeps the index in range.
    const bool tail =
        p.size() > subPath.size() && p.ends_with(subPath) && p[p.size() - subPath.size() - 1] == '/';
    if (whole || tail) found.emplace_back(g.get());
  }
  return found;
}

// Exposing a name again overwrites its value.
void AudioMixer::exposeParameter(std::string name, float value) {
  parameters_[std::move(name)] = value;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second = value;
  return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return std::nullopt;
  return it->second;
}

float AudioMixer::masterGain() const {
  return decibelsToGain(getFloat(kMasterVolumeParameter).value_or(0.0f));
}

}  // namespace engine
