#pragma once

#include "engine/scene/component.h"

namespace game {

// Removes its object once `lifeTime` seconds of game time have passed since its creation: one-shot
// sounds and effects clear themselves away. Where `removeOnContact` is set, a projectile also goes at
// its first contact, so it strikes once.
class TimedSelfDestruct : public engine::ComponentOf<TimedSelfDestruct> {
 public:
  float lifeTime = 1.0f;
  bool removeOnContact = false;
  void onCreate() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;

 private:
  float m_spawnTime = 0.0f;
};

}  // namespace game
