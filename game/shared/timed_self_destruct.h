#pragma once

#include "engine/scene/component.h"

namespace game {

// Removes its object once `lifeTime` seconds of game time have passed since its creation: one-shot
// sounds and effects clear themselves away.
class TimedSelfDestruct : public engine::ComponentOf<TimedSelfDestruct> {
 public:
  float lifeTime = 1.0f;
  void onCreate() override;
  void onFrame() override;

 private:
  float m_spawnTime = 0.0f;
};

}  // namespace game
