/*
 * Flashes the screen when the player is hurt or healed and darkens its edge while health is
 * critical. The health events restart one shared flash and differ only in its colour; the frame
 * update then fades it out and switches it off. The vignette needs no event, as it is worked out
 * from the current health each frame.
 */
#include "game/combat/hud/hud_feedback_flash.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/health.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/player/player_character_controller.h"

namespace game {

void FeedbackFlashHUD::onStart() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  if (player != nullptr) {
    Health* health = player->object().getComponent<Health>();
    DebugUtility::HandleErrorIfNullGetComponent(health, *this, player->object());
    m_PlayerHealth = engine::Handle<Health>(health);
  }
  auto* flow = scene().findComponent<GameFlowManager>();
  DebugUtility::HandleErrorIfNullFindObject(flow, *this);
  m_GameFlowManager = engine::Handle<GameFlowManager>(flow);
  if (Health* health = m_PlayerHealth.get()) {
    health->onDamaged.subscribe(*this, [this](float d, engine::SceneObject* s) { OnTakeDamage(d, s); });
    health->onHealed.subscribe(*this, [this](float a) { OnHealed(a); });
  }
}

// A hit during a running flash starts it over, because only one start time is kept. The alpha
// stays 0 until the next onFrame computes it.
void FeedbackFlashHUD::ResetFlash() {
  m_LastTimeFlashStarted = time().now();
  m_FlashActive = true;
  if (FadeGroup* group = flashCanvasGroup.get()) {
    group->alpha = 0.0f;
    group->object().setActive(true);
  }
}

void FeedbackFlashHUD::OnTakeDamage(float /*damage*/, engine::SceneObject* /*damageSource*/) {
  ResetFlash();
  if (engine::Image* image = flashImage.get()) image->color = damageFlashColor;
}

void FeedbackFlashHUD::OnHealed(float /*amount*/) {
  ResetFlash();
  if (engine::Image* image = flashImage.get()) image->color = healFlashColor;
}

void FeedbackFlashHUD::onFrame() {
  const Health* health = m_PlayerHealth.get();
  if (FadeGroup* vignette = vignetteCanvasGroup.get(); vignette != nullptr && health != nullptr) {
    const float ratio = health->currentHealth / health->maxHealth;
    if (ratio > health->criticalHealthRatio) {
      vignette->object().setActive(false);
    } else {
      vignette->object().setActive(true);
      // Grows from 0 at the critical ratio to the maximum at zero health: with a critical ratio of
      // 0.3, a ratio of 0.15 and a maximum of 0.8 it gives 0.4.
      float alpha = criticaHealthVignetteMaxAlpha * (1.0f - ratio / health->criticalHealthRatio);
      const GameFlowManager* flow = m_GameFlowManager.get();
      if (flow == nullptr || !flow->gameIsEnding) {
        // Maps the sine from -1..1 to 0..1, so the pulse swings between invisible and the alpha
        // above. At 4 radians per second one pulse takes about 1.6 s.
        alpha *= std::sin(time().now() * pulsatingVignetteFrequency) * 0.5f + 0.5f;
      }
      vignette->alpha = alpha;
    }
  }
  // Only the flash ends here; the vignette above has to run without one too.
  if (!m_FlashActive) return;
  const float normalizedTimeSinceDamage = (time().now() - m_LastTimeFlashStarted) / damageFlashDuration;
  FadeGroup* flash = flashCanvasGroup.get();
  if (normalizedTimeSinceDamage < 1.0f) {
    // Falls in a straight line: 0.25 s into a 1 s flash, three quarters of the maximum alpha
    // remain.
    if (flash != nullptr) flash->alpha = damageFlashMaxAlpha * (1.0f - normalizedTimeSinceDamage);
  } else {
    if (flash != nullptr) flash->object().setActive(false);
    m_FlashActive = false;
  }
}

}  // namespace game
