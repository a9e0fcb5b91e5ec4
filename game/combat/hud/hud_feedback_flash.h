#pragma once

#include <limits>

#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"

namespace engine {
class SceneObject;
}

namespace game {

class FadeGroup;
class GameFlowManager;
class Health;

// A full-screen flash on each hit or heal, and a vignette that pulses while health is critical (steady
// once the level is ending).
class FeedbackFlashHUD : public engine::ComponentOf<FeedbackFlashHUD> {
 public:
  engine::Handle<engine::Image> flashImage;
  engine::Handle<FadeGroup> flashCanvasGroup;
  engine::Handle<FadeGroup> vignetteCanvasGroup;
  engine::Color damageFlashColor = engine::kWhite;
  float damageFlashDuration = 1.0f;  // seconds, for heals too
  float damageFlashMaxAlpha = 1.0f;
  float criticaHealthVignetteMaxAlpha = 0.8f;
  float pulsatingVignetteFrequency = 4.0f;  // radians per second
  engine::Color healFlashColor = engine::kWhite;

  void onStart() override;
  void onFrame() override;
  void OnTakeDamage(float damage, engine::SceneObject* damageSource);
  void OnHealed(float amount);
  void ResetFlash();
  bool flashActive() const { return m_FlashActive; }

 private:
  bool m_FlashActive = false;
  float m_LastTimeFlashStarted = -std::numeric_limits<float>::infinity();
  engine::Handle<Health> m_PlayerHealth;
  engine::Handle<GameFlowManager> m_GameFlowManager;
};

}  // namespace game
