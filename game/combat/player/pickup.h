#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game {

class PlayerCharacterController;

// The common part of every pickup: it bobs and spins, tells its specific pickup when the player walks
// in, and plays its feedback once.
class Pickup : public engine::ComponentOf<Pickup> {
 public:
  float verticalBobFrequency = 1.0f;  // radians of the sine per second
  float bobbingAmount = 1.0f;
  float rotatingSpeed = 360.0f;  // degrees per second
  engine::Handle<engine::AudioClip> pickupSFX;
  engine::Handle<engine::SceneObject> pickupVFXPrefab;
  Event<PlayerCharacterController&> onPick;
  engine::Handle<engine::Rigidbody> pickupRigidbody;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void PlayPickupFeedback();

 private:
  engine::Handle<engine::Collider> m_Collider;
  engine::Vec3 m_StartPosition{0.0f};
  bool m_HasPlayedFeedback = false;
};

class HealthPickup : public engine::ComponentOf<HealthPickup> {
 public:
  float healAmount = 0.0f;

  void onStart() override;
  void OnPicked(PlayerCharacterController& player);

 private:
  engine::Handle<Pickup> m_Pickup;
};

inline constexpr float kPickupSpatialBlend = 0.0f;
inline constexpr float kPickupRolloffMin = 1.0f;

}  // namespace game
