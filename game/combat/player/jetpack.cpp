/*
 * Runs the jetpack's thrust, fuel, sound and particles, and the pickup that unlocks it. Each frame
 * first decides whether thrust is permitted, then either burns fuel and pushes the player's
 * velocity up, or refills the tank and silences the effects. JetpackPickup reaches this through
 * TryUnlock, which also raises the event that other components listen to.
 */
#include "game/combat/player/jetpack.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/player/player_input_handler.h"

namespace game {

void Jetpack::onStart() {
  // Being unlocked from the start bypasses TryUnlock, so no unlock event is raised.
  isJetpackUnlocked = isJetpackUnlockedAtStart;
  auto* controller = object().getComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullGetComponent(controller, *this, object());
  m_PlayerCharacterController = engine::Handle<PlayerCharacterController>(controller);
  auto* inputHandler = object().getComponent<PlayerInputHandler>();
  DebugUtility::HandleErrorIfNullGetComponent(inputHandler, *this, object());
  m_InputHandler = engine::Handle<PlayerInputHandler>(inputHandler);
  currentFillRatio = 1.0f;
  if (engine::SoundSource* source = audioSource.get()) {
    source->setClip(jetpackSFX);
    source->loop = true;
  }
}

void Jetpack::onFrame() {
  PlayerCharacterController* controller = m_PlayerCharacterController.get();
  const PlayerInputHandler* in = m_InputHandler.get();
  if (controller == nullptr || in == nullptr) return;
  const float dt = time().deltaTime;

  // Permission lasts until landing; after one qualifying press in the air, thrust depends only on
  // jump being held, the unlock and the fuel.
  if (controller->isGrounded) {
    m_CanUseJetpack = false;
  } else if (!controller->hasJumpedThisFrame && in->GetJumpInputDown()) {
    m_CanUseJetpack = true;
  }

  engine::SoundSource* source = audioSource.get();
  if (m_CanUseJetpack && isJetpackUnlocked && currentFillRatio > 0.0f && in->GetJumpInputHeld()) {
    // Renewed on every frame of thrust, so the refill delay counts from the last one.
    m_LastTimeOfUse = time().now();
    float acceleration = jetpackAcceleration + controller->gravityDownForce;
    // Cancels a fall within this one frame, so the thrust starts from a standstill.
    if (controller->characterVelocity.y < 0.0f) {
      // Falling at 6 with a frame of 0.02 s and a factor of 1 adds 300, which the step below turns
      // back into 6.
      acceleration -= controller->characterVelocity.y / dt * jetpackDownwardVelocityCancelingFactor;
    }
    controller->characterVelocity += engine::kUp * acceleration * dt;
    // Unclamped for this frame: the tank may read a little below empty until the next one.
    currentFillRatio -= dt / consumeDuration;
    setEmitting(true);
    if (source != nullptr && !source->isPlaying()) source->play();
  } else {
    if (isJetpackUnlocked && time().now() - m_LastTimeOfUse >= refillDelay) {
      // A frame of 0.02 s adds 0.01 on the ground and 0.004 in the air; the clamp below trims any
      // excess.
      currentFillRatio += dt / (controller->isGrounded ? refillDurationGrounded : refillDurationInTheAir);
    }
    setEmitting(false);
    currentFillRatio = std::clamp(currentFillRatio, 0.0f, 1.0f);
    if (source != nullptr && source->isPlaying()) source->stop();
  }
}

void Jetpack::setEmitting(bool emitting) {
  for (const auto& handle : jetpackVfx) {
    engine::ParticleSystem* vfx = handle.get();
    // Called every frame, so systems already in the wanted state are skipped rather than started
    // or stopped again.
    if (vfx == nullptr || vfx->isPlaying() == emitting) continue;
    if (emitting) {
      vfx->play();
    } else {
      vfx->stop();
    }
  }
}

bool Jetpack::TryUnlock() {
  if (isJetpackUnlocked) return false;
  // Raised before the flag changes, so listeners still see the jetpack as locked.
  onUnlockJetpack.raise(true);
  isJetpackUnlocked = true;
  // Counts as a use, so refilling waits out refillDelay after unlocking.
  m_LastTimeOfUse = time().now();
  return true;
}

void JetpackPickup::onStart() {
  Pickup* pickup = object().getComponent<Pickup>();
  DebugUtility::HandleErrorIfNullGetComponent(pickup, *this, object());
  m_Pickup = engine::Handle<Pickup>(pickup);
  if (pickup != nullptr)
    pickup->onPick.subscribe(*this, [this](PlayerCharacterController& p) { OnPicked(p); });
}

void JetpackPickup::OnPicked(PlayerCharacterController& byPlayer) {
  Jetpack* jetpack = byPlayer.object().getComponent<Jetpack>();
  if (jetpack == nullptr || !jetpack->TryUnlock()) return;
  // Feedback comes before the pickup's object is given up for destruction.
  if (Pickup* pickup = m_Pickup.get()) pickup->PlayPickupFeedback();
  scene().destroy(object());
}

}  // namespace game
