/*
 * Small scene behaviours that move objects: a steady spin, a vertical bob, a follower that keeps
 * its distance from the player, and a key that brings the player to a spot. The two that need the
 * player look it up once and keep a handle, which is resolved again before use, so without a
 * player they do nothing.
 */
#include "game/combat/common/template_utilities.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/health.h"
#include "game/combat/player/player_character_controller.h"

namespace game {

namespace {

// The bob goes from 0 to 1 and back, so the object never dips below where it started.
float bobLift(double time, float frequency) {
  // Maps the sine from -1..1 to 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1.
  return static_cast<float>(std::sin(time * frequency)) * 0.5f + 0.5f;
}

}  // namespace

void ConstantRotation::onFrame() {
  object().rotate({0.0f, rotatingSpeed * time().deltaTime, 0.0f});
}

void PositionBobbing::onStart() {
  m_StartPosition = object().position();
}

void PositionBobbing::onFrame() {
  // Works from the stored start, not the current position, so the lifts don't add up over the
  // frames.
  object().setPosition(m_StartPosition +
                       engine::kUp * bobbingAmount * bobLift(time().time, verticalBobFrequency));
}

void FollowPlayer::onStart() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  if (player == nullptr) return;
  m_PlayerTransform = player->object().handle();
  // The offset is in world axes, so the follower does not swing round when the player turns.
  m_OriginalOffset = object().position() - player->object().position();
}

void FollowPlayer::onLateFrame() {
  if (auto* player = m_PlayerTransform.get()) object().setPosition(player->position() + m_OriginalOffset);
}

void TeleportPlayer::onCreate() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  m_PlayerCharacterController = engine::Handle<PlayerCharacterController>(player);
}

void TeleportPlayer::onFrame() {
  const auto* input = engine().system<engine::Input>();
  if (input == nullptr || activateKey == engine::Key::None || !input->keyDown(activateKey)) return;
  auto* player = m_PlayerCharacterController.get();
  if (player == nullptr) return;
  player->object().setPosition(object().position());
  player->object().setRotation(object().rotation());
  if (auto* health = player->object().getComponent<Health>()) health->Heal(kTeleportHeal);
}

}  // namespace game
