/*
 * Floats and spins a pickup, reports the player's touch through an event, and lets a specific
 * pickup decide what that touch does. Pickup raises onPick from its trigger; HealthPickup finds
 * the Pickup on its own object at start, subscribes, and heals the player. Only a successful pick
 * plays the feedback and destroys the object, so a player who can't take it leaves it in place.
 */
#include "game/combat/player/pickup.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/health.h"
#include "game/combat/player/player_character_controller.h"
#include "game/shared/audio_utility.h"

namespace game {

void Pickup::onStart() {
  auto* body = object().getComponent<engine::Rigidbody>();
  DebugUtility::HandleErrorIfNullGetComponent(body, *this, object());
  pickupRigidbody = engine::Handle<engine::Rigidbody>(body);
  if (body != nullptr) body->setKinematic(true);
  auto* collider = object().getComponent<engine::Collider>();
  DebugUtility::HandleErrorIfNullGetComponent(collider, *this, object());
  m_Collider = engine::Handle<engine::Collider>(collider);
  if (collider != nullptr) collider->setTrigger(true);
  m_StartPosition = object().position();
}

void Pickup::onFrame() {
  // Maps the sine from -1..1 to 0..1, so with a bobbingAmount of 1 the lift runs from 0 to 1 and
  // doesn't dip below the start height.
  const float lift =
      (static_cast<float>(std::sin(time().time * verticalBobFrequency)) * 0.5f + 0.5f) * bobbingAmount;
  // Set from the stored start rather than added to the current position, so the bob can't drift.
  object().setPosition(m_StartPosition + engine::kUp * lift);
  object().rotate({0.0f, rotatingSpeed * time().deltaTime, 0.0f});
}

void Pickup::onTriggerEnter(engine::Collider& other) {
  if (auto* player = other.object().getComponent<PlayerCharacterController>()) onPick.raise(*player);
}

void Pickup::PlayPickupFeedback() {
  if (m_HasPlayedFeedback) return;
  if (pickupSFX) {
    AudioUtility::CreateSFX(scene(), pickupSFX, object().position(), AudioUtility::AudioGroups::Pickup,
                            kPickupSpatialBlend, kPickupRolloffMin);
  }
  if (const engine::SceneObject* effect = pickupVFXPrefab.get()) {
    scene().instantiate(*effect, object().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  m_HasPlayedFeedback = true;
}

void HealthPickup::onStart() {
  Pickup* pickup = object().getComponent<Pickup>();
  DebugUtility::HandleErrorIfNullGetComponent(pickup, *this, object());
  m_Pickup = engine::Handle<Pickup>(pickup);
  if (pickup != nullptr)
    pickup->onPick.subscribe(*this, [this](PlayerCharacterController& p) { OnPicked(p); });
}

void HealthPickup::OnPicked(PlayerCharacterController& player) {
  Health* health = player.object().getComponent<Health>();
  if (health == nullptr || !health->canPickup()) return;
  health->Heal(healAmount);
  // Feedback reads the object's position, so it comes before the destroy.
  if (Pickup* pickup = m_Pickup.get()) pickup->PlayPickupFeedback();
  scene().destroy(object());
}

}  // namespace game
