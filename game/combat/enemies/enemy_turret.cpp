/*
 * Turns a standing turret's pivot toward its detected target and fires along the direction
 * actually reached. Detection events from the EnemyController switch between Idle and Attack and
 * stamp the times used later. In Attack, onFrame computes the aim rotation and onLateFrame writes
 * it to the pivot; in Idle, onLateFrame blends from that last aim to the pose the pivot already
 * has. The rotation written is kept as the starting point of the next aiming step.
 */
#include "game/combat/enemies/enemy_turret.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/enemies/enemy_mobile.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"

namespace game {

void EnemyTurret::onStart() {
  auto* health = object().getComponent<Health>();
  m_Health = engine::Handle<Health>(health);
  if (health != nullptr)
    health->onDamaged.subscribe(*this, [this](float, engine::SceneObject*) { OnDamaged(); });

  auto* enemy = object().getComponent<EnemyController>();
  m_EnemyController = engine::Handle<EnemyController>(enemy);
  if (enemy != nullptr) {
    enemy->onDetectedTarget.subscribe(*this, [this] { OnDetectedTarget(); });
    enemy->onLostTarget.subscribe(*this, [this] { OnLostTarget(); });
  }

  engine::SceneObject* pivot = turretPivot.get();
  const WeaponController* weapon = enemy != nullptr ? enemy->GetCurrentWeapon() : nullptr;
  const engine::SceneObject* muzzle = weapon != nullptr ? weapon->weaponMuzzle.get() : nullptr;
  if (pivot != nullptr && muzzle != nullptr) {
    // Fixed offset between the two rotations, so that muzzle * offset = pivot. Aiming works out
    // the rotation the muzzle should have and multiplies by this to get the one for the pivot;
    // without a pivot or a muzzle it stays the identity.
    m_RotationWeaponForwardToPivot = glm::inverse(muzzle->rotation()) * pivot->rotation();
  }
  aiState = AIState::Idle;
  m_TimeStartedDetection = -std::numeric_limits<float>::infinity();
  if (pivot != nullptr) {
    m_PreviousPivotAimingRotation = pivot->rotation();
    // Idle blends from the last aim to the animated pose; before any aim that is where it stands, so a
    // turret at rest does not swing round from the world's forward when the level starts.
    m_PivotAimingRotation = pivot->rotation();
  }
}

void EnemyTurret::onFrame() {
  if (aiState == AIState::Attack) UpdateTurretAiming();
}

void EnemyTurret::UpdateTurretAiming() {
  EnemyController* enemy = m_EnemyController.get();
  const DetectionModule* detection = enemy != nullptr ? enemy->detectionModule() : nullptr;
  const engine::SceneObject* target = detection != nullptr ? detection->knownDetectedTarget.get() : nullptr;
  const engine::SceneObject* aimPoint = turretAimPoint.get();
  if (target == nullptr || aimPoint == nullptr) return;

  const float now = time().now();
  // A detection at 12 s with the default delay of 1 s allows firing only after 13 s; until then
  // the turret already turns, at the look-at sharpness.
  const bool mustShoot = now > m_TimeStartedDetection + detectionFireDelay;
  const engine::Vec3 toTarget = target->position() - aimPoint->position();
  const float distance = glm::length(toTarget);
  // A target exactly at the aim point gives no direction, and the division below would be by zero.
  if (distance <= 0.0f) return;
  const engine::Quat desired = engine::lookRotation(toTarget / distance) * m_RotationWeaponForwardToPivot;
  const float sharpness = mustShoot ? aimRotationSharpness : lookAtRotationSharpness;
  // The step starts from the rotation last put on the pivot. Sharpness 5 at a frame of 0.02 s
  // covers 0.1 of the remaining turn; the clamp keeps a long frame from overshooting.
  m_PivotAimingRotation = glm::slerp(m_PreviousPivotAimingRotation, desired,
                                     std::clamp(sharpness * time().deltaTime, 0.0f, 1.0f));
  if (mustShoot) {
    // Undoing the offset turns the pivot's aim back into the muzzle's forward, so the shot follows
    // where the turret points now, even while it lags behind the target.
    const engine::Vec3 aimed =
        m_PivotAimingRotation * glm::inverse(m_RotationWeaponForwardToPivot) * engine::kForward;
    enemy->TryAtack(aimPoint->position() + aimed);
  }
}

void EnemyTurret::onLateFrame() {
  engine::SceneObject* pivot = turretPivot.get();
  if (pivot == nullptr) return;
  if (aiState == AIState::Attack) {
    pivot->setRotation(m_PivotAimingRotation);
  } else {
    // Lost at 10 s with a blend time of 1 s, the pivot at 10.25 s is a quarter of the way from the
    // last aim to its current pose; from 11 s on the pose is left as it is.
    const float blend =
        std::clamp((time().now() - m_TimeLostDetection) / aimingTransitionBlendTime, 0.0f, 1.0f);
    pivot->setRotation(glm::slerp(m_PivotAimingRotation, pivot->rotation(), blend));
  }
  m_PreviousPivotAimingRotation = pivot->rotation();
}

void EnemyTurret::OnDetectedTarget() {
  if (aiState == AIState::Idle) aiState = AIState::Attack;
  for (const auto& vfx : onDetectVFX) {
    if (engine::ParticleSystem* p = vfx.get()) p->play();
  }
  if (onDetectSFX) {
    AudioUtility::CreateSFX(scene(), onDetectSFX, object().position(),
                            AudioUtility::AudioGroups::EnemyDetection, kDetectSpatialBlend,
                            kDetectRolloffMin);
  }
  if (engine::Animator* a = animator.get()) a->setBool(kTurretActiveParameter, true);
  m_TimeStartedDetection = time().now();
}

void EnemyTurret::OnLostTarget() {
  if (aiState == AIState::Attack) aiState = AIState::Idle;
  for (const auto& vfx : onDetectVFX) {
    if (engine::ParticleSystem* p = vfx.get()) p->stop();
  }
  if (engine::Animator* a = animator.get()) a->setBool(kTurretActiveParameter, false);
  m_TimeLostDetection = time().now();
}

void EnemyTurret::OnDamaged() {
  const int index = EnemyMobile::hitSparkIndex(engine().random(), static_cast<int>(randomHitSparks.size()));
  if (index >= 0) {
    if (engine::ParticleSystem* spark = randomHitSparks[static_cast<std::size_t>(index)].get()) spark->play();
  }
  if (engine::Animator* a = animator.get()) a->setTrigger(kEnemyDamagedTrigger);
}

}  // namespace game
