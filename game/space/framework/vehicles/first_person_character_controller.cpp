/*
 * Moves a character on foot from stored requests. Callers set movement, running and jump; the
 * physics step builds moveDir from them, moves the capsule and advances the footstep cycle. The
 * frame update compares the ground state with that of the frame before, to play the landing and
 * reset vertical speed. moveDir lives on between steps, which is how gravity builds up a fall.
 */
#include "game/space/framework/vehicles/first_person_character_controller.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/vehicles/gimbal_controller.h"

namespace game::zeltra {

namespace {

using engine::Vec3;

// A landing holds the next footstep back by this much of the step cycle.
constexpr float kLandingStepDelay = 0.5f;
constexpr float kPushImpulsePerVelocity = 0.1f;  // of the walker's velocity, per push

}  // namespace

void FirstPersonCharacterController::onCreate() {
  characterController =
      engine::Handle<engine::CharacterMover>(object().getComponent<engine::CharacterMover>());
  audioSource = engine::Handle<engine::SoundSource>(object().getComponent<engine::SoundSource>());
  if (!gimbalController) {
    log().warning(
        "Add a gimbal controller to the first person character to enable looking around and rotating.");
  }
  jumping = false;
  stepCycle = 0.0f;
  nextStep = 0.0f;
  speed = walkSpeed;
}

// Without a mover the character counts as airborne, so it makes no landing or footstep sounds.
bool FirstPersonCharacterController::grounded() const {
  const engine::CharacterMover* mover = characterController.get();
  return mover != nullptr && mover->isGrounded();
}

void FirstPersonCharacterController::onFrame() {
  const bool onGround = grounded();
  // The earlier state starts as false, so a character placed on the ground also lands once, with
  // sound, on its first grounded frame.
  if (!previouslyGrounded && onGround) {
    playLandingSound();
    moveDir.y = 0.0f;
    jumping = false;
  }
  // Walked off an edge: the fall starts from rest, not from the push that held it to the ground.
  if (!onGround && !jumping && previouslyGrounded) moveDir.y = 0.0f;
  // Updated last, since both tests above need the state of the frame before.
  previouslyGrounded = onGround;
}

void FirstPersonCharacterController::onPhysicsStep() {
  engine::CharacterMover* mover = characterController.get();
  if (mover == nullptr) return;
  const engine::SceneObject& self = object();
  Vec3 desired = self.right() * input.x + self.up() * input.y + self.forward() * input.z;
  const float step = time().fixedDeltaTime;

  if (enableVerticalMovement) {
    moveDir = desired * speed;
  } else {
    if (const engine::PhysicsWorld* world = engine::physicsOf(*this)) {
      // Sweeps a ball of the capsule's radius down from its centre by half its height to find the
      // slope underfoot. The character's own collider is ignored so that it cannot be taken for
      // the ground.
      const std::optional<engine::RaycastHit> ground = world->sphereCast(
          self.position(), mover->radius(), -engine::kUp, mover->height() * 0.5f,
          {.mask = engine::kAllLayers, .triggers = engine::TriggerHits::Ignore, .ignoredCollider = mover});
      if (ground && glm::length(ground->normal) > 1e-5f) desired = projectOnPlane(desired, ground->normal);
    }
    // Any input at all moves at full speed.
    desired = normalizedOrZero(desired);
    // Only the horizontal part is taken; the vertical one belongs to the ground push, the jump or
    // gravity. Straight up a 45 degree slope, a speed of 5 leaves about 3.5 horizontally.
    moveDir.x = desired.x * speed;
    moveDir.z = desired.z * speed;
    if (mover->isGrounded()) {
      // Set afresh on each grounded step, so no fall speed builds up while standing and the
      // capsule is pressed onto slopes.
      moveDir.y = -stickToGroundForce;
      if (jump) {
        moveDir.y = jumpSpeed;
        playOnSource(jumpSound);
        jump = false;
        // Tells the frame update that leaving the ground was a jump; otherwise it would zero the
        // upward speed as it does at an edge.
        jumping = true;
      }
    } else {
      const engine::PhysicsWorld* world = engine::physicsOf(*this);
      const Vec3 gravity = world != nullptr ? world->gravity() : Vec3(0.0f);
      // With gravity at 9.81, the default multiplier of 2 and a step of 0.02 seconds, each step
      // adds about 0.39 to the falling speed.
      moveDir += gravity * gravityMultiplier * step;
    }
  }
  collisionFlags = mover->move(moveDir * step);
  progressStepCycle(speed);
}

void FirstPersonCharacterController::progressStepCycle(float currentSpeed) {
  // Needs a live mover: the physics step, its caller, has already returned if there is none.
  const engine::CharacterMover& mover = *characterController;
  const Vec3 velocity = mover.velocity();
  const bool moving = glm::dot(velocity, velocity) > 0.0f;
  const bool steered = input.x != 0.0f || input.y != 0.0f || input.z != 0.0f;
  if (moving && steered) {
    const float lengthen = isRunning ? runstepLengthen : 1.0f;
    // Walking at 5 adds 10 per second, so an interval of 5 gives a footstep about every half
    // second. Running at 10 adds 10 + 10 * 0.7 = 17 per second, or one about every 0.3 seconds.
    stepCycle += (glm::length(velocity) + currentSpeed * lengthen) * time().fixedDeltaTime;
  }
  if (!(stepCycle > nextStep)) return;
  // The threshold moves on even if no sound can play, so footsteps missed in the air do not pile
  // up for the landing.
  nextStep = stepCycle + stepInterval;
  playFootStepAudio();
}

void FirstPersonCharacterController::playFootStepAudio() {
  if (footstepSounds.empty() || !grounded()) return;
  // The clip heard last waits at the front, so the pick among the others never repeats it; a single
  // clip has no others and simply plays every time.
  const int count = static_cast<int>(footstepSounds.size());
  const int pick = count > 1 ? engine().random().rangeExclusive(1, count) : 0;
  const auto index = static_cast<std::size_t>(pick);
  if (engine::SoundSource* source = audioSource.get()) {
    source->setClip(footstepSounds[index]);
    source->playOneShot(footstepSounds[index]);
  }
  std::swap(footstepSounds[index], footstepSounds[0]);
}

void FirstPersonCharacterController::playLandingSound() {
  playOnSource(landSound);
  // Replaces the pending threshold: with the cycle at 12, the next footstep is due past 12.5.
  nextStep = stepCycle + kLandingStepDelay;
}

void FirstPersonCharacterController::playOnSource(const engine::Handle<engine::AudioClip>& clip) {
  engine::SoundSource* source = audioSource.get();
  if (source == nullptr) return;
  source->setClip(clip);
  source->play();
}

void FirstPersonCharacterController::onMoverHit(const engine::MoverHit& hit) {
  // Standing on a loose body does not shove it about.
  if (collisionFlags == engine::MoveFlags::Below) return;
  const engine::Collider* other = hit.collider.get();
  engine::Rigidbody* body = other != nullptr ? other->attachedRigidbody() : nullptr;
  if (body == nullptr || body->isKinematic()) return;
  // A walker moving at 5 gives an impulse of 0.5 per hit, so heavier bodies gain less speed from
  // it.
  body->addForceAtPosition(characterController->velocity() * kPushImpulsePerVelocity, hit.point,
                           engine::ForceMode::Impulse);
}

void FirstPersonCharacterController::SetMovementInputs(float horizontalMovement, float verticalMovement,
                                                       float forwardMovement) {
  input = {horizontalMovement, verticalMovement, forwardMovement};
  // Keeps diagonals from being faster: (1, 0, 1) becomes about (0.71, 0, 0.71). Shorter inputs
  // keep their size, which matters only in vertical movement mode, as walking normalizes the
  // direction again.
  if (glm::length(input) > 1.0f) input = glm::normalize(input);
}

void FirstPersonCharacterController::SetRotationInputs(float horizontalRotationInput,
                                                       float verticalRotationInput) {
  GimbalController* gimbal = gimbalController.get();
  if (gimbal == nullptr) return;
  const float horizontal = rotationSensitivityY * horizontalRotationInput;
  if (log().listened()) log().info(fmt::format("{}", horizontal));
  gimbal->Rotate(horizontal, rotationSensitivityX * verticalRotationInput);
}

// The speed is copied here, so a later change to walkSpeed or runSpeed takes effect at the next
// call.
void FirstPersonCharacterController::SetRunning(bool running) {
  isRunning = running;
  speed = running ? runSpeed : walkSpeed;
}

}  // namespace game::zeltra
