#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/component.h"

namespace game::zeltra {

class GimbalController;

// A pilot on foot, on a sweep-moved capsule: walks and runs at a fixed speed whatever the size of the
// input, jumps, falls with twice the world's gravity, plays footsteps as it goes and pushes loose bodies
// it walks into. Looking around is the gimbal's work. The capsule's centre is taken to be the object's
// position. Speeds are units per second; the step cycle is in units of walked distance plus speed.
class FirstPersonCharacterController : public engine::ComponentOf<FirstPersonCharacterController>,
                                       public engine::MoverHitReceiver {
 public:
  engine::Handle<GimbalController> gimbalController;
  float rotationSensitivityX = 0.0f;  // on the vertical look input
  float rotationSensitivityY = 0.0f;  // on the horizontal look input
  float walkSpeed = 5.0f;
  float runSpeed = 10.0f;
  float runstepLengthen = 0.7f;  // the step cycle runs this much slower per unit of speed while running
  float jumpSpeed = 10.0f;
  float stickToGroundForce = 10.0f;
  float gravityMultiplier = 2.0f;
  // Free movement along the character's own up axis too, with no gravity, ground test or jumping.
  bool enableVerticalMovement = false;
  float stepInterval = 5.0f;
  float speed = 0.0f;
  bool isRunning = false;
  std::vector<engine::Handle<engine::AudioClip>> footstepSounds;  // the first is the one heard last
  engine::Handle<engine::AudioClip> jumpSound;
  engine::Handle<engine::AudioClip> landSound;
  bool jump = false;           // asked for and not yet done: it waits for the ground
  engine::Vec3 input{0.0f};    // strafe x, vertical y, forward z, never longer than 1
  engine::Vec3 moveDir{0.0f};  // the velocity of the next move

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onMoverHit(const engine::MoverHit& hit) override;

  void SetMovementInputs(float horizontalMovement, float verticalMovement, float forwardMovement);
  void SetRotationInputs(float horizontalRotationInput, float verticalRotationInput);
  void SetRunning(bool running);
  void Jump() { jump = true; }

  engine::CharacterMover* CharacterController() const { return characterController.get(); }
  engine::MoveFlags CollisionFlags() const { return collisionFlags; }
  float StepCycle() const { return stepCycle; }
  float NextStep() const { return nextStep; }
  bool Jumping() const { return jumping; }

 private:
  void playLandingSound();
  void progressStepCycle(float currentSpeed);
  void playFootStepAudio();
  void playOnSource(const engine::Handle<engine::AudioClip>& clip);
  bool grounded() const;

  engine::Handle<engine::CharacterMover> characterController;
  engine::MoveFlags collisionFlags = engine::MoveFlags::None;  // of the move before the one running
  bool previouslyGrounded = false;
  float stepCycle = 0.0f;
  float nextStep = 0.0f;
  bool jumping = false;
  engine::Handle<engine::SoundSource> audioSource;
};

}  // namespace game::zeltra
