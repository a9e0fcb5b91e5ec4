#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game {

class PlayerCharacterController;
class PlayerInputHandler;
class Pickup;

// Lifts the player while jump is held in the air, after a fresh press there: the press that starts a
// jump never fires it. Fuel is a ratio of the tank, refilled after a pause since the last use.
class Jetpack : public engine::ComponentOf<Jetpack> {
 public:
  engine::Handle<engine::SoundSource> audioSource;
  std::vector<engine::Handle<engine::ParticleSystem>> jetpackVfx;
  bool isJetpackUnlockedAtStart = false;
  float jetpackAcceleration = 7.0f;  // units/s² beyond gravity
  float jetpackDownwardVelocityCancelingFactor = 1.0f;
  float consumeDuration = 1.5f;  // seconds of a full tank
  float refillDurationGrounded = 2.0f;
  float refillDurationInTheAir = 5.0f;
  float refillDelay = 1.0f;
  engine::Handle<engine::AudioClip> jetpackSFX;
  Event<bool> onUnlockJetpack;

  float currentFillRatio = 0.0f;
  bool isJetpackUnlocked = false;

  void onStart() override;
  void onFrame() override;
  bool TryUnlock();

 private:
  void setEmitting(bool emitting);

  engine::Handle<PlayerCharacterController> m_PlayerCharacterController;
  engine::Handle<PlayerInputHandler> m_InputHandler;
  bool m_CanUseJetpack = false;
  float m_LastTimeOfUse = 0.0f;
};

// Unlocks the jetpack of the player who touches it; stays put when there is nothing to unlock.
class JetpackPickup : public engine::ComponentOf<JetpackPickup> {
 public:
  void onStart() override;
  void OnPicked(PlayerCharacterController& byPlayer);

 private:
  engine::Handle<Pickup> m_Pickup;
};

}  // namespace game
