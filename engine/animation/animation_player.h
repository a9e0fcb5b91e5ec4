#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays clips by name on its object's transform in its frame step. play() starts a clip from its
// beginning (replacing the one playing); a non-looping clip ends on its last key, which it leaves
// applied. An unknown name is logged once and plays nothing.
class AnimationPlayer : public ComponentOf<AnimationPlayer> {
 public:
  void addClip(AnimationClip clip);
  bool hasClip(std::string_view name) const { return find(name) != nullptr; }

  void play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  // Seconds, 0 for an unknown clip.
  float clipLength(std::string_view name) const;
  float playbackTime() const { return time_; }

  std::string playOnLoad;  // clip name; empty plays nothing

  void onStart() override;
  void onFrame() override;

 private:
  const AnimationClip* find(std::string_view name) const;
  void apply(const AnimationClip& clip, float at);

  std::vector<AnimationClip> clips_;
  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
