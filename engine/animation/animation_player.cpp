/*
 * Moves an object's local transform along keyed clips. play() rewinds the clock and applies the
 * opening pose at once; each onFrame() then finds the clip again by name, advances the clock by
 * the frame's delta time and applies the pose sampled there. stop() only clears the playing flag,
 * so pose and time stay where they were.
 */
#include "engine/animation/animation_player.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/engine.h"

namespace engine {
namespace {

// Keys that leave the channel unset are skipped, so each channel blends between its own
// neighbours. With values at 1 s and 3 s, time 1.5 gives f = 0.25; outside that span the nearest
// value holds.
template <class Channel>
std::optional<Vec3> sample(const std::vector<TransformKey>& keys, float at, Channel channel) {
  const TransformKey* before = nullptr;
  for (const TransformKey& k : keys) {
    const std::optional<Vec3>& v = k.*channel;
    if (!v) continue;
    if (k.time >= at) {
      if (before == nullptr || k.time <= before->time) return v;
      const float f = (at - before->time) / (k.time - before->time);
      return glm::mix(*(before->*channel), *v, f);
    }
    before = &k;
  }
  return before != nullptr ? before->*channel : std::nullopt;
}

}  // namespace

void AnimationPlayer::addClip(AnimationClip clip) {
  clips_.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::find(std::string_view name) const {
  for (const auto& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

float AnimationPlayer::clipLength(std::string_view name) const {
  const AnimationClip* c = find(name);
  return c != nullptr ? c->length() : 0.0f;
}

void AnimationPlayer::play(std::string_view name) {
  const AnimationClip* clip = find(name);
  if (clip == nullptr) {
    log().errorOnce(fmt::format("Animation on \"{}\" has no clip \"{}\"", object().name(), name));
    return;
  }
  // The name is kept, not the pointer, which would dangle once addClip() makes clips_ reallocate.
  current_ = clip->name;
  time_ = 0.0f;
  playing_ = true;
  apply(*clip, 0.0f);
}

void AnimationPlayer::stop() {
  playing_ = false;
}

void AnimationPlayer::apply(const AnimationClip& clip, float at) {
  SceneObject& o = object();
  if (auto p = sample(clip.keys, at, &TransformKey::localPosition)) o.setLocalPosition(*p);
  if (auto r = sample(clip.keys, at, &TransformKey::localEulerAngles)) o.setLocalEulerAngles(*r);
  if (auto s = sample(clip.keys, at, &TransformKey::localScale)) o.setLocalScale(*s);
}

void AnimationPlayer::onStart() {
  if (!playOnLoad.empty()) play(playOnLoad);
}

void AnimationPlayer::onFrame() {
  if (!playing_) return;
  const AnimationClip* clip = find(current_);
  if (clip == nullptr) {
    playing_ = false;
    return;
  }
  time_ += time().deltaTime;
  const float length = clip->length();
  if (clip->loop && length > 0.0f) {
    // Keeps the overshoot: a 2 s loop reaching 2.1 s goes on from 0.1 s.
    time_ = std::fmod(time_, length);
  } else if (time_ >= length) {
    time_ = length;
    playing_ = false;
  }
  apply(*clip, time_);
}

}  // namespace engine
