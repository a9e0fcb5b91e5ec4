#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// An effect's emission and its particles' ages (no motion yet: the window draws them as a puff at the
// object). Playing: emits `burstCount` particles at once, then `emissionRate` per second, for
// `duration` seconds or for ever when looping. A playing effect told to play goes on as it is; stop
// ends the emission and lets live particles run out their `lifetime`. Both act on child effects too
// unless asked not to. Steps in its own frame step, so an inactive effect is frozen.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  void play(bool withChildren = true);
  void stop(bool withChildren = true);
  // Stops and removes live particles at once.
  void clear(bool withChildren = true);

  // True while emitting; after stop() it is false even while particles still live.
  bool isPlaying() const { return emitting_; }
  bool isAlive() const { return emitting_ || !ages_.empty(); }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  // Adds particles now, playing or not (they still age and die).
  void emit(int count);

  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles at each start
  float lifetime = 1.0f;       // seconds
  float duration = 5.0f;       // seconds of emission per play unless looping
  bool looping = true;
  int maxParticles = 1000;
  bool playOnLoad = false;
  Vec4 startColour{1.0f};
  float startSize = 1.0f;

  void onEnable() override;
  void onFrame() override;

 private:
  template <class Action>
  void forTree(bool withChildren, Action action);
  void step(float dt);

  std::vector<float> ages_;
  bool emitting_ = false;
  float emittedFor_ = 0.0f;
  float emissionCarry_ = 0.0f;  // fractional particles owed by the rate
};

}  // namespace engine
