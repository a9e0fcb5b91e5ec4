#pragma once

#include <limits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class EnemyController;
class Health;

// The standing template enemy: its pivot swings toward what it detected and it fires once it has had
// detectionFireDelay seconds to aim; losing the target hands the pivot back to its animation.
class EnemyTurret : public engine::ComponentOf<EnemyTurret> {
 public:
  enum class AIState { Idle, Attack };

  engine::Handle<engine::SceneObject> turretPivot;
  engine::Handle<engine::SceneObject> turretAimPoint;
  engine::Handle<engine::Animator> animator;
  float aimRotationSharpness = 5.0f;
  float lookAtRotationSharpness = 2.5f;
  float detectionFireDelay = 1.0f;
  float aimingTransitionBlendTime = 1.0f;
  std::vector<engine::Handle<engine::ParticleSystem>> randomHitSparks;
  std::vector<engine::Handle<engine::ParticleSystem>> onDetectVFX;
  engine::Handle<engine::AudioClip> onDetectSFX;
  AIState aiState = AIState::Idle;

  void onStart() override;
  void onFrame() override;
  void onLateFrame() override;

  void OnDetectedTarget();
  void OnLostTarget();
  void OnDamaged();

 private:
  void UpdateTurretAiming();

  engine::Handle<EnemyController> m_EnemyController;
  engine::Handle<Health> m_Health;
  engine::Quat m_RotationWeaponForwardToPivot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat m_PivotAimingRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat m_PreviousPivotAimingRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float m_TimeStartedDetection = -std::numeric_limits<float>::infinity();
  float m_TimeLostDetection = 0.0f;
};

inline constexpr const char* kTurretActiveParameter = "IsActive";

}  // namespace game
