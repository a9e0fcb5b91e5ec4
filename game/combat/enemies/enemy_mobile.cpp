/*
 * Drives a walking enemy as a three-state machine fed from two sides. Events from the
 * EnemyController on the same object move it from Patrol to Follow on detection and back to Patrol
 * on loss, while a per-frame check of the detection module switches between Follow and Attack. A
 * frame settles the state first, then steers and fires through the controller, and lastly feeds
 * the measured ground speed to the animator and the movement sound.
 */
#include "game/combat/enemies/enemy_mobile.h"

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/shared/audio_utility.h"

namespace game {

// The guard keeps an empty range away from the draw, and callers test for the -1 before indexing.
// With 3 sparks the result is 0, 1 or 2.
int EnemyMobile::hitSparkIndex(engine::Random& random, int sparkCount) {
  if (sparkCount <= 0) return -1;
  return random.rangeExclusive(0, sparkCount);
}

// Without a controller the enemy stays inert: nothing is subscribed, no sound starts, and the
// per-frame state steps return early.
void EnemyMobile::onStart() {
  auto* enemy = object().getComponent<EnemyController>();
  m_EnemyController = engine::Handle<EnemyController>(enemy);
  if (enemy == nullptr) return;
  enemy->onAttack.subscribe(*this, [this] {
    if (engine::Animator* a = animator.get()) a->setTrigger(kEnemyAttackTrigger);
  });
  enemy->onDetectedTarget.subscribe(*this, [this] { OnDetectedTarget(); });
  enemy->onLostTarget.subscribe(*this, [this] { OnLostTarget(); });
  enemy->onDamaged.subscribe(*this, [this] { OnDamaged(); });
  enemy->SetPathDestinationToClosestNode();
  aiState = AIState::Patrol;
  if (auto* source = object().getComponent<engine::SoundSource>(); source != nullptr && MovementSound) {
    source->setClip(MovementSound);
    source->play();
  }
}

void EnemyMobile::onFrame() {
  updateTransitions();
  updateCurrentState();
  const auto* agent = object().getComponent<engine::NavAgent>();
  if (agent == nullptr) return;
  engine::Vec3 ground = agent->velocity();
  // Vertical speed is dropped, so rising or falling does not count as walking: a velocity of (3,
  // 2, 4) gives a moveSpeed of 5.
  ground.y = 0.0f;
  const float moveSpeed = glm::length(ground);
  if (engine::Animator* a = animator.get()) a->setFloat(kMoveSpeedParameter, moveSpeed);
  // The speed check also guards the division below; at moveSpeed 5 with an agent speed of 10 the
  // pitch is taken at ratio 0.5.
  if (auto* source = object().getComponent<engine::SoundSource>(); source != nullptr && agent->speed > 0.0f) {
    source->pitch = PitchDistortionMovementSpeed.GetValueFromRatio(moveSpeed / agent->speed);
  }
}

void EnemyMobile::updateTransitions() {
  EnemyController* enemy = m_EnemyController.get();
  const DetectionModule* detection = enemy != nullptr ? enemy->detectionModule() : nullptr;
  if (detection == nullptr) return;
  // Entering Attack needs both sight and range, but leaving it here depends on range alone, so a
  // target that briefly slips out of view does not end the attack.
  if (aiState == AIState::Follow && detection->isSeeingTarget && detection->isTargetInAttackRange) {
    aiState = AIState::Attack;
    enemy->SetNavDestination(object().position());
  } else if (aiState == AIState::Attack && !detection->isTargetInAttackRange) {
    aiState = AIState::Follow;
  }
}

void EnemyMobile::updateCurrentState() {
  EnemyController* enemy = m_EnemyController.get();
  if (enemy == nullptr) return;
  const DetectionModule* detection = enemy->detectionModule();
  const engine::SceneObject* target = detection != nullptr ? detection->knownDetectedTarget.get() : nullptr;
  switch (aiState) {
    case AIState::Patrol:
      enemy->UpdatePathDestination();
      enemy->SetNavDestination(enemy->GetDestinationOnPath());
      break;
    case AIState::Follow:
      if (target == nullptr) break;
      enemy->SetNavDestination(target->position());
      enemy->OrientTowards(target->position());
      enemy->OrientWeaponsTowards(target->position());
      break;
    case AIState::Attack: {
      if (target == nullptr) break;
      const engine::SceneObject* eyes = detection->detectionSourcePoint.get();
      const engine::Vec3 from = eyes != nullptr ? eyes->position() : object().position();
      // Beyond the stop distance it keeps closing in while it attacks; nearer than that it stands
      // still by making its own position the destination. With attackRange 10 and the default
      // ratio 0.5 it stops once closer than 5.
      if (glm::length(target->position() - from) >= attackStopDistanceRatio * detection->attackRange) {
        enemy->SetNavDestination(target->position());
      } else {
        enemy->SetNavDestination(object().position());
      }
      enemy->OrientTowards(target->position());
      enemy->TryAtack(target->position());
      break;
    }
  }
}

void EnemyMobile::OnDetectedTarget() {
  if (aiState == AIState::Patrol) aiState = AIState::Follow;
  for (const auto& vfx : onDetectVFX) {
    if (engine::ParticleSystem* p = vfx.get()) p->play();
  }
  if (onDetectSFX) {
    AudioUtility::CreateSFX(scene(), onDetectSFX, object().position(),
                            AudioUtility::AudioGroups::EnemyDetection, kDetectSpatialBlend,
                            kDetectRolloffMin);
  }
  if (engine::Animator* a = animator.get()) a->setBool(kAlertedParameter, true);
}

void EnemyMobile::OnLostTarget() {
  if (aiState == AIState::Follow || aiState == AIState::Attack) aiState = AIState::Patrol;
  for (const auto& vfx : onDetectVFX) {
    if (engine::ParticleSystem* p = vfx.get()) p->stop();
  }
  if (engine::Animator* a = animator.get()) a->setBool(kAlertedParameter, false);
}

void EnemyMobile::OnDamaged() {
  const int index = hitSparkIndex(engine().random(), static_cast<int>(randomHitSparks.size()));
  if (index >= 0) {
    if (engine::ParticleSystem* spark = randomHitSparks[static_cast<std::size_t>(index)].get()) spark->play();
  }
  if (engine::Animator* a = animator.get()) a->setTrigger(kEnemyDamagedTrigger);
}

}  // namespace game
