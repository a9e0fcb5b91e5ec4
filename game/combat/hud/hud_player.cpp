/*
 * Shows health as bars and the player's stance as an icon. The bars read their Health each frame
 * and set the fill to current over maximum, so 30 of 120 fills a quarter. The stance icon instead
 * changes on an event from the player controller.
 */
#include "game/combat/hud/hud_player.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/health.h"
#include "game/combat/player/player_character_controller.h"

namespace game {

void PlayerHealthBar::onStart() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  if (player == nullptr) return;
  Health* health = player->object().getComponent<Health>();
  DebugUtility::HandleErrorIfNullGetComponent(health, *this, player->object());
  m_PlayerHealth = engine::Handle<Health>(health);
}

void PlayerHealthBar::onFrame() {
  const Health* health = m_PlayerHealth.get();
  engine::Image* fill = healthFillImage.get();
  if (health != nullptr && fill != nullptr) fill->setFillAmount(health->currentHealth / health->maxHealth);
}

void WorldspaceHealthBar::onFrame() {
  const Health* target = health.get();
  engine::Image* fill = healthBarImage.get();
  if (target == nullptr || fill == nullptr) return;
  fill->setFillAmount(target->currentHealth / target->maxHealth);
  engine::SceneObject* pivot = healthBarPivot.get();
  if (pivot == nullptr) return;
  if (const engine::Camera* camera = engine::findMainCamera(scene())) {
    const engine::Vec3 toCamera = camera->object().position() - pivot->position();
    // A camera right at the pivot gives no direction and normalizing would divide by zero, so the
    // bar keeps its last rotation.
    if (glm::length(toCamera) > kMinDirectionLength) {
      const engine::Vec3 d = glm::normalize(toCamera);
      // Positive pitch looks down, so a camera above gives a negative pitch.
      pivot->setEulerAngles({-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    }
  }
  // The fill is set further up, so a bar hidden at full health comes back in the frame where
  // damage shows. The test is for exactly 1, and the slightest loss reveals the bar.
  if (hideFullHealthBar) pivot->setActive(fill->fillAmount() != 1.0f);
}

void StanceHUD::onStart() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  if (player == nullptr) return;
  player->onStanceChanged.subscribe(*this, [this](bool crouched) { OnStanceChanged(crouched); });
  // The event only tells of changes, so the stance at the start is applied by hand.
  OnStanceChanged(player->isCrouching);
}

void StanceHUD::OnStanceChanged(bool crouched) {
  if (engine::Image* image = stanceImage.get()) image->sprite = crouched ? crouchingSprite : standingSprite;
}

}  // namespace game
