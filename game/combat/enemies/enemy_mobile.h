#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/combat/common/min_max.h"

namespace game {

class EnemyController;

enum class AIState { Patrol, Follow, Attack };

// The walking template enemy: patrols its path, follows what it detected and fires once in range.
class EnemyMobile : public engine::ComponentOf<EnemyMobile> {
 public:
  engine::Handle<engine::Animator> animator;
  float attackStopDistanceRatio = 0.5f;
  std::vector<engine::Handle<engine::ParticleSystem>> randomHitSparks;
  std::vector<engine::Handle<engine::ParticleSystem>> onDetectVFX;
  engine::Handle<engine::AudioClip> onDetectSFX;
  engine::Handle<engine::AudioClip> MovementSound;
  MinMaxFloat PitchDistortionMovementSpeed;
  AIState aiState = AIState::Patrol;

  void onStart() override;
  void onFrame() override;

  void OnDetectedTarget();
  void OnLostTarget();
  void OnDamaged();

  // The spark a hit plays, drawn from all of them; -1 without sparks.
  static int hitSparkIndex(engine::Random& random, int sparkCount);

 private:
  void updateTransitions();
  void updateCurrentState();

  engine::Handle<EnemyController> m_EnemyController;
};

inline constexpr const char* kMoveSpeedParameter = "MoveSpeed";
inline constexpr const char* kAlertedParameter = "Alerted";
inline constexpr float kDetectSpatialBlend = 1.0f;
inline constexpr float kDetectRolloffMin = 1.0f;

}  // namespace game
