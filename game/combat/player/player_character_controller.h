/*
 * Declares the player's movement settings, its current state and the methods that the frame update
 * runs in order. Public settings are read as they are on each use, so a change takes effect
 * without a restart. The private fields carry values from one frame to the next, such as the
 * impact velocity, the camera pitch and the target height.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game {

// Only handles and pointers to these types appear here, so the full definitions are left to the
// source file.
class Actor;
class Health;
class PlayerInputHandler;
class PlayerWeaponsManager;

// The template's first-person player on a sweep-based capsule: walk, sprint, crouch, jump, look, fall
// damage and the kill height. Velocities are units per second; the object's origin is at the feet.
class PlayerCharacterController : public engine::ComponentOf<PlayerCharacterController> {
 public:
  engine::Handle<engine::Camera> playerCamera;
  engine::Handle<engine::SoundSource> audioSource;
  float gravityDownForce = 20.0f;
  engine::LayerMask groundCheckLayers = engine::kAllLayers;
  // Added to the mover's skin width, and only while grounded; in the air the fixed distance below
  // is used instead.
  float groundCheckDistance = 0.05f;
  float maxSpeedOnGround = 10.0f;
  // Rate at which velocity approaches its target: multiplied by the frame time and capped at 1, so
  // 15 closes 0.24 of the gap in 0.016 s.
  float movementSharpnessOnGround = 15.0f;
  float maxSpeedCrouchedRatio = 0.5f;
  float maxSpeedInAir = 10.0f;
  float accelerationSpeedInAir = 25.0f;
  // Also raises the horizontal limit in the air, from 10 to 20 with these defaults, while the
  // sprint input is held.
  float sprintSpeedModifier = 2.0f;
  float killHeight = -50.0f;
  float rotationSpeed = 200.0f;
  float aimingRotationMultiplier = 0.4f;
  float jumpForce = 9.0f;
  float cameraHeightRatio = 0.9f;
  float capsuleHeightStanding = 1.8f;
  float capsuleHeightCrouching = 0.9f;
  float crouchingSharpness = 10.0f;
  float footstepSFXFrequency = 1.0f;  // steps per unit walked
  float footstepSFXFrequencyWhileSprinting = 1.0f;
  engine::Handle<engine::AudioClip> footstepSFX;
  engine::Handle<engine::AudioClip> jumpSFX;
  engine::Handle<engine::AudioClip> landSFX;
  engine::Handle<engine::AudioClip> fallDamageSFX;
  bool recievesFallDamage = false;
  // Damage grows linearly between the two speeds and stays at its maximum above the upper one. The
  // upper speed must be greater than the lower, since their difference is a divisor.
  float minSpeedForFallDamage = 10.0f;
  float maxSpeedForFallDamage = 30.0f;
  float fallDamageAtMinSpeed = 10.0f;
  float fallDamageAtMaxSpeed = 50.0f;
  Event<bool> onStanceChanged;  // crouched

  engine::Vec3 characterVelocity{0.0f};
  bool isGrounded = false;
  // Cleared at the start of each movement frame, so it holds only for the frame of the jump.
  bool hasJumpedThisFrame = false;
  bool isDead = false;
  bool isCrouching = false;

  static constexpr float k_JumpGroundingPreventionTime = 0.2f;
  static constexpr float k_GroundCheckDistanceInAir = 0.07f;

  void onStart() override;
  void onFrame() override;

  // aimingRotationMultiplier while the weapon slots report aiming, else 1.
  float RotationMultiplier() const;
  bool SetCrouchingState(bool crouched, bool ignoreObstructions);
  void UpdateCharacterHeight(bool force);
  void GroundCheck();
  void HandleCharacterMovement();
  engine::Vec3 GetCapsuleBottomHemisphere() const;
  engine::Vec3 GetCapsuleTopHemisphere(float atHeight) const;
  bool IsNormalUnderSlopeLimit(engine::Vec3 normal) const;
  engine::Vec3 GetDirectionReorientedOnSlope(engine::Vec3 direction, engine::Vec3 slopeNormal) const;
  void OnDie();

 private:
  void playSound(const engine::Handle<engine::AudioClip>& clip);
  void landed();
  // The first hit of a sweep of the capsule that is not the player's own.
  std::optional<engine::RaycastHit> sweep(engine::Vec3 bottom, engine::Vec3 top, engine::Vec3 direction,
                                          float distance, engine::LayerMask layers) const;

  engine::Handle<Health> m_Health;
  engine::Handle<PlayerInputHandler> m_InputHandler;
  engine::Handle<engine::CharacterMover> m_Controller;
  engine::Handle<PlayerWeaponsManager> m_WeaponsManager;
  engine::Handle<Actor> m_Actor;
  engine::Vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
  // A full velocity despite its name, and zero unless the last move ran into something.
  engine::Vec3 m_LatestImpactSpeed{0.0f};
  float m_LastTimeJumped = 0.0f;
  // Pitch in degrees, summed here and clamped rather than read back from the camera.
  float m_CameraVerticalAngle = 0.0f;
  float m_footstepDistanceCounter = 0.0f;
  float m_TargetCharacterHeight = 0.0f;
};

inline constexpr float kMaxCameraPitch = 89.0f;
// Below this a direction has no direction.
inline constexpr float kMinDirectionLength = 1e-5f;

}  // namespace game
