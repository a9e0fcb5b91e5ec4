/*
 * Drives a first-person capsule from the player's input, one fixed sequence per frame: kill
 * height, ground check, landing, crouch toggle, height blend, then look and movement. The ground
 * state found early in the frame chooses between ground and air movement later in it. The velocity
 * at impact, saved at the end of one frame, sets the fall damage of the next. Stance changes only
 * set a target height, which the height update then approaches.
 */
#include "game/combat/player/player_character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/combat/common/actors.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/health.h"
#include "game/combat/player/player_input_handler.h"
#include "game/combat/weapons/player_weapons_manager.h"

namespace game {

namespace {

// Dividing by a length near zero would give infinities or NaN, so a tiny vector becomes zero, and
// callers can multiply the result by a length without a test of their own.
engine::Vec3 normalizedOrZero(engine::Vec3 v) {
  const float length = glm::length(v);
  return length > kMinDirectionLength ? v / length : engine::Vec3(0.0f);
}

}  // namespace

void PlayerCharacterController::onStart() {
  auto* mover = object().getComponent<engine::CharacterMover>();
  DebugUtility::HandleErrorIfNullGetComponent(mover, *this, object());
  m_Controller = engine::Handle<engine::CharacterMover>(mover);
  auto* inputHandler = object().getComponent<PlayerInputHandler>();
  DebugUtility::HandleErrorIfNullGetComponent(inputHandler, *this, object());
  m_InputHandler = engine::Handle<PlayerInputHandler>(inputHandler);
  auto* weaponsManager = object().getComponent<PlayerWeaponsManager>();
  DebugUtility::HandleErrorIfNullGetComponent(weaponsManager, *this, object());
  m_WeaponsManager = engine::Handle<PlayerWeaponsManager>(weaponsManager);
  auto* health = object().getComponent<Health>();
  DebugUtility::HandleErrorIfNullGetComponent(health, *this, object());
  m_Health = engine::Handle<Health>(health);
  auto* actor = object().getComponent<Actor>();
  DebugUtility::HandleErrorIfNullGetComponent(actor, *this, object());
  m_Actor = engine::Handle<Actor>(actor);

  if (mover != nullptr) mover->pushOutOfOverlaps();
  if (health != nullptr) health->onDie.subscribe(*this, [this] { OnDie(); });
  // The target height is 0 until a stance is set, so this must come before the height update. Both
  // calls force: the player starts standing without an obstruction test, and the capsule and
  // camera snap there instead of blending.
  SetCrouchingState(false, true);
  UpdateCharacterHeight(true);
}

void PlayerCharacterController::onFrame() {
  // GroundCheck and HandleCharacterMovement dereference the mover without a test, so this return
  // is what protects them.
  if (!m_Controller) return;
  if (!isDead && object().position().y < killHeight) {
    if (Health* health = m_Health.get()) health->Kill();
  }
  // Saved before GroundCheck overwrites it; a change from false to true is what counts as a
  // landing.
  const bool wasGrounded = isGrounded;
  hasJumpedThisFrame = false;
  GroundCheck();
  if (isGrounded && !wasGrounded) landed();
  if (const PlayerInputHandler* in = m_InputHandler.get(); in != nullptr && in->GetCrouchInputDown()) {
    SetCrouchingState(!isCrouching, false);
  }
  UpdateCharacterHeight(false);
  HandleCharacterMovement();
}

void PlayerCharacterController::landed() {
  // The last move may already have removed the downward velocity when it hit the floor, so the
  // faster fall of the current and the saved impact velocity is used. With the default settings, a
  // current y of 0 and a saved y of -20 give a fall speed of 20, a ratio of (20 - 10) / 20 = 0.5
  // and a damage of 10 + 0.5 * 40 = 30.
  const float fallSpeed = -std::min(characterVelocity.y, m_LatestImpactSpeed.y);
  const float ratio = (fallSpeed - minSpeedForFallDamage) / (maxSpeedForFallDamage - minSpeedForFallDamage);
  if (recievesFallDamage && ratio > 0.0f) {
    const float damage =
        fallDamageAtMinSpeed + std::clamp(ratio, 0.0f, 1.0f) * (fallDamageAtMaxSpeed - fallDamageAtMinSpeed);
    if (Health* health = m_Health.get()) health->TakeDamage(damage, nullptr);
    playSound(fallDamageSFX);
  } else {
    playSound(landSFX);
  }
}

void PlayerCharacterController::playSound(const engine::Handle<engine::AudioClip>& clip) {
  engine::SoundSource* source = audioSource.get();
  if (source == nullptr || !clip) return;
  source->playOneShot(clip);
}

// The result is empty both when nothing is hit and when the physics world or the mover is missing,
// so callers treat a missing one as open space.
std::optional<engine::RaycastHit> PlayerCharacterController::sweep(engine::Vec3 bottom, engine::Vec3 top,
                                                                   engine::Vec3 direction, float distance,
                                                                   engine::LayerMask layers) const {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  const engine::CharacterMover* mover = m_Controller.get();
  if (physics == nullptr || mover == nullptr) return std::nullopt;
  // The sweep starts as the mover's own capsule: the query leaves it out from the start.
  for (const engine::RaycastHit& hit : physics->capsuleCastAll(
           bottom, top, mover->radius(), direction, distance,
           {.mask = layers, .triggers = engine::TriggerHits::Ignore, .ignoredCollider = mover})) {
    if (hit.colliderPtr() != mover) return hit;
  }
  return std::nullopt;
}

void PlayerCharacterController::GroundCheck() {
  engine::CharacterMover& mover = *m_Controller;
  // Uses the last frame's state, so it must be read before the flag is cleared below. A grounded
  // player gets a reach beyond the skin width, which lets the snap at the end follow small drops.
  const float reach = isGrounded ? mover.skinWidth + groundCheckDistance : k_GroundCheckDistanceInAir;
  isGrounded = false;
  m_GroundNormal = engine::kUp;
  // Just after a jump the floor is still within reach, and finding it would ground the player
  // again and could pull them back down. The normal has already been reset to up by then.
  if (time().now() < m_LastTimeJumped + k_JumpGroundingPreventionTime) return;
  const auto hit = sweep(GetCapsuleBottomHemisphere(), GetCapsuleTopHemisphere(mover.height()), -engine::kUp,
                         reach, groundCheckLayers);
  if (!hit) return;
  m_GroundNormal = hit->normal;
  // A slope that is too steep still leaves its normal stored, but the player stays airborne and is
  // moved by the air branch.
  if (glm::dot(hit->normal, object().up()) > 0.0f && IsNormalUnderSlopeLimit(m_GroundNormal)) {
    isGrounded = true;
    // Closes the gap under the capsule, so that walking downhill doesn't turn into a series of
    // short falls.
    if (hit->distance > mover.skinWidth) mover.move(-engine::kUp * hit->distance);
  }
}

// Returns false only when standing up is blocked, and then leaves the stance and target height as
// they were. Sprinting and jumping use that result as their permission.
bool PlayerCharacterController::SetCrouchingState(bool crouched, bool ignoreObstructions) {
  if (crouched) {
    m_TargetCharacterHeight = capsuleHeightCrouching;
  } else {
    if (!ignoreObstructions) {
      const engine::PhysicsWorld* physics = engine::physicsOf(*this);
      const engine::CharacterMover* mover = m_Controller.get();
      if (physics != nullptr && mover != nullptr) {
        // The test capsule keeps the mover's skin off what it touches: the floor it stands on (or a
        // wall it leans on) is no obstruction, only something that would cut into the standing body.
        const float radius = std::max(mover->radius() - mover->skinWidth, 0.0f);
        for (const engine::Collider* c : physics->overlapCapsule(
                 GetCapsuleBottomHemisphere(), GetCapsuleTopHemisphere(capsuleHeightStanding), radius,
                 engine::kAllLayers, engine::TriggerHits::Ignore)) {
          if (c != mover) return false;
        }
      }
    }
    m_TargetCharacterHeight = capsuleHeightStanding;
  }
  // Raised before isCrouching changes, so a listener that reads the field still sees the old
  // stance. It is also raised when the stance stays the same, as on each frame of an unblocked
  // sprint.
  onStanceChanged.raise(crouched);
  isCrouching = crouched;
  return true;
}

void PlayerCharacterController::UpdateCharacterHeight(bool force) {
  engine::CharacterMover* mover = m_Controller.get();
  if (mover == nullptr) return;
  engine::SceneObject* camera = playerCamera ? &playerCamera->object() : nullptr;
  const engine::Vec3 cameraTarget = engine::kUp * m_TargetCharacterHeight * cameraHeightRatio;
  if (force) {
    mover->setHeight(m_TargetCharacterHeight);
    if (camera != nullptr) camera->setLocalPosition(cameraTarget);
  } else if (mover->height() != m_TargetCharacterHeight) {
    // Covers a share of the remaining gap each frame: at a sharpness of 10 and a frame of 0.016 s
    // the share is 0.16, so going from 1.8 to 0.9 the first step reaches 1.656. The clamp keeps a
    // long frame from overshooting.
    const float s = std::clamp(crouchingSharpness * time().deltaTime, 0.0f, 1.0f);
    mover->setHeight(mover->height() + (m_TargetCharacterHeight - mover->height()) * s);
    if (camera != nullptr) camera->setLocalPosition(glm::mix(camera->localPosition(), cameraTarget, s));
  } else {
    return;
  }
  // Half the height keeps the bottom of the capsule at the object's origin while the height
  // changes.
  mover->setCenter(engine::kUp * mover->height() * 0.5f);
  if (const Actor* actor = m_Actor.get()) {
    if (engine::SceneObject* aim = actor->aimPoint.get()) aim->setLocalPosition(mover->center());
  }
}

void PlayerCharacterController::HandleCharacterMovement() {
  engine::CharacterMover& mover = *m_Controller;
  const PlayerInputHandler* in = m_InputHandler.get();
  const float dt = time().deltaTime;

  // Yaw turns the whole object, while pitch turns only the camera, so looking up or down doesn't
  // tilt the movement direction.
  const float yaw = (in ? in->GetLookInputsHorizontal() : 0.0f) * rotationSpeed * RotationMultiplier();
  object().rotate({0.0f, yaw, 0.0f});
  m_CameraVerticalAngle += (in ? in->GetLookInputsVertical() : 0.0f) * rotationSpeed * RotationMultiplier();
  m_CameraVerticalAngle = std::clamp(m_CameraVerticalAngle, -kMaxCameraPitch, kMaxCameraPitch);
  if (playerCamera) playerCamera->object().setLocalEulerAngles({m_CameraVerticalAngle, 0.0f, 0.0f});

  bool isSprinting = in != nullptr && in->GetSprintInputHeld();
  // Sprinting needs the standing stance; under a low ceiling the request fails and the player
  // keeps the crouched speed.
  if (isSprinting) isSprinting = SetCrouchingState(false, false);
  const float speedModifier = isSprinting ? sprintSpeedModifier : 1.0f;
  const engine::Vec3 move = in ? in->GetMoveInput() : engine::Vec3(0.0f);
  // A w of 0 leaves the object's position out of the transform, as suits a direction.
  const engine::Vec3 worldMove(object().localToWorld() * engine::Vec4(move, 0.0f));

  if (isGrounded) {
    engine::Vec3 target = worldMove * maxSpeedOnGround * speedModifier;
    if (isCrouching) target *= maxSpeedCrouchedRatio;
    // Only the direction is bent along the slope; multiplying by the original length keeps the
    // speed the same uphill and downhill.
    target = GetDirectionReorientedOnSlope(normalizedOrZero(target), m_GroundNormal) * glm::length(target);
    characterVelocity =
        glm::mix(characterVelocity, target, std::clamp(movementSharpnessOnGround * dt, 0.0f, 1.0f));

    // The stance call comes last in the condition, so it runs only on a jump press, and a crouched
    // player with no room to stand can't jump.
    if (isGrounded && in != nullptr && in->GetJumpInputDown() && SetCrouchingState(false, false)) {
      // Vertical velocity is dropped first, so a jump starts with the same upward speed whether
      // the player was moving up or down a slope.
      characterVelocity =
          engine::Vec3(characterVelocity.x, 0.0f, characterVelocity.z) + engine::kUp * jumpForce;
      playSound(jumpSFX);
      m_LastTimeJumped = time().now();
      hasJumpedThisFrame = true;
      isGrounded = false;
      m_GroundNormal = engine::kUp;
    }

    const float frequency = isSprinting ? footstepSFXFrequencyWhileSprinting : footstepSFXFrequency;
    // Counts distance rather than time: at a frequency of 2 a step sounds after every half unit or
    // so. Distance covered in the air isn't counted.
    if (m_footstepDistanceCounter >= 1.0f / frequency) {
      m_footstepDistanceCounter = 0.0f;
      playSound(footstepSFX);
    }
    m_footstepDistanceCounter += glm::length(characterVelocity) * dt;
  } else {
    characterVelocity += worldMove * accelerationSpeedInAir * dt;
    const float vertical = characterVelocity.y;
    engine::Vec3 horizontal(characterVelocity.x, 0.0f, characterVelocity.z);
    const float limit = maxSpeedInAir * speedModifier;
    // Only the horizontal part is limited, so falling speed can keep growing under gravity.
    if (glm::length(horizontal) > limit) horizontal = normalizedOrZero(horizontal) * limit;
    characterVelocity = horizontal + engine::kUp * vertical;
    characterVelocity += -engine::kUp * gravityDownForce * dt;
  }

  // Taken before the move, because the sweep below has to start where this frame's motion started.
  const engine::Vec3 bottom = GetCapsuleBottomHemisphere();
  const engine::Vec3 top = GetCapsuleTopHemisphere(mover.height());
  mover.move(characterVelocity * dt);
  m_LatestImpactSpeed = engine::Vec3(0.0f);
  const float speed = glm::length(characterVelocity);
  if (speed <= 0.0f) return;
  // The mover already slid; this sweep only tells the next frame's landing how hard we hit.
  if (const auto hit = sweep(bottom, top, characterVelocity / speed, speed * dt, engine::kAllLayers)) {
    // Must be saved before the next line removes the part that runs into the surface. For a
    // velocity of (5, -20, 0) on a flat floor, the saved value keeps the -20 while the velocity
    // becomes (5, 0, 0).
    m_LatestImpactSpeed = characterVelocity;
    characterVelocity -= hit->normal * glm::dot(characterVelocity, hit->normal);
  }
}

engine::Vec3 PlayerCharacterController::GetCapsuleBottomHemisphere() const {
  const float radius = m_Controller ? m_Controller->radius() : 0.0f;
  return object().position() + object().up() * radius;
}

// Takes the height as a parameter so that a stance can be tested before the mover adopts it, as
// the stand-up check does.
engine::Vec3 PlayerCharacterController::GetCapsuleTopHemisphere(float atHeight) const {
  const float radius = m_Controller ? m_Controller->radius() : 0.0f;
  return object().position() + object().up() * (atHeight - radius);
}

bool PlayerCharacterController::IsNormalUnderSlopeLimit(engine::Vec3 normal) const {
  const float limit = m_Controller ? m_Controller->slopeLimit : 0.0f;
  const float length = glm::length(normal);
  if (length <= 0.0f) return 0.0f <= limit;
  // Rounding can push the cosine slightly outside -1..1, where acos returns NaN, hence the clamp.
  const float cosine = std::clamp(glm::dot(object().up(), normal / length), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine)) <= limit;
}

engine::Vec3 PlayerCharacterController::GetDirectionReorientedOnSlope(engine::Vec3 direction,
                                                                      engine::Vec3 slopeNormal) const {
  // The first cross product gives a sideways axis, and crossing the normal with it gives a
  // direction lying in the slope. On flat ground, forward (0, 0, 1) gives (-1, 0, 0) and then (0,
  // 0, 1) again.
  const engine::Vec3 right = glm::cross(direction, object().up());
  return normalizedOrZero(glm::cross(slopeNormal, right));
}

float PlayerCharacterController::RotationMultiplier() const {
  const PlayerWeaponsManager* weapons = m_WeaponsManager.get();
  return weapons != nullptr && weapons->isAiming ? aimingRotationMultiplier : 1.0f;
}

// Index -1 with force lowers whatever is held and leaves no weapon active.
void PlayerCharacterController::OnDie() {
  isDead = true;
  if (PlayerWeaponsManager* weapons = m_WeaponsManager.get()) weapons->SwitchToWeaponIndex(-1, true);
}

}  // namespace game
