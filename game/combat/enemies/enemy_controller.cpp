/*
 * Runs an enemy from its start to its death: it finds its parts, looks for targets, follows a
 * patrol path, aims and fires weapons, and shows hits by colour and sound. onStart gathers the
 * handles and links the events; after that onFrame drives the detection module, which reports a
 * gained or lost target back through events that recolour the eyes. Damage and death arrive from
 * Health. Movement and attack calls such as SetNavDestination and TryAtack are not made by onFrame
 * and are left to the caller.
 */
#include "game/combat/enemies/enemy_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/common/template_utilities.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"
#include "game/shared/shader_names.h"

namespace game {
namespace {
constexpr float kFlashOver = 1.0f;  // the end of the hit gradient
}  // namespace

void DetectionModule::onStart() {
  m_ActorsManager = engine::Handle<ActorsManager>(scene().findComponent<ActorsManager>());
}

// Works in a fixed order: forget a stale target, look for a visible one, measure the attack range,
// then raise events. As the events come last, a target that times out and is seen again in the
// same call raises nothing.
void DetectionModule::HandleTargetDetection(const Actor& actor,
                                            const std::vector<engine::Collider*>& selfColliders) {
  const float now = time().now();
  // isSeeingTarget still holds the previous call's answer here, so the timeout counts only while
  // the target is out of sight. With a timeout of 4 and a last sighting at 10, the target is kept
  // at 14 and dropped just after.
  if (knownDetectedTarget && !isSeeingTarget && now - m_TimeLastSeenTarget > knownTargetTimeout) {
    knownDetectedTarget.reset();
  }

  isSeeingTarget = false;
  const ActorsManager* actors = m_ActorsManager.get();
  const engine::SceneObject* eyes = detectionSourcePoint.get();
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (actors != nullptr && eyes != nullptr && physics != nullptr) {
    const engine::Vec3 from = eyes->position();
    float closestSqr = std::numeric_limits<float>::infinity();
    for (const auto& handle : actors->actors) {
      const Actor* other = handle.get();
      if (other == nullptr || other->affiliation == actor.affiliation) continue;
      const engine::Vec3 delta = other->object().position() - from;
      const float sqr = glm::dot(delta, delta);
      // Compares squared distances to avoid a root. closestSqr shrinks only after a clear
      // sighting, so a near actor behind a wall does not rule out a farther one in plain view.
      if (sqr >= detectionRange * detectionRange || sqr >= closestSqr) continue;
      const engine::SceneObject* aim = other->aimPoint.get();
      const engine::Vec3 aimAt = aim != nullptr ? aim->position() : other->object().position();
      const engine::Vec3 toAim = aimAt - from;
      const float length = glm::length(toAim);
      // An aim point exactly at the eyes has no direction, and the division below would give an
      // invalid ray.
      if (length <= 0.0f) continue;
      const auto hits =
          physics->raycastAll(engine::Ray{from, toAim / length}, detectionRange,
                              {.mask = engine::kAllLayers, .triggers = engine::TriggerHits::Ignore});
      // Sorted by distance: the first hit that is not our own body decides.
      for (const auto& hit : hits) {
        const engine::Collider* c = hit.colliderPtr();
        if (c == nullptr || std::find(selfColliders.begin(), selfColliders.end(), c) != selfColliders.end())
          continue;
        // Searching up the parents lets a hit on a child collider count for its actor. Anything
        // else in front, a wall or another actor, blocks the view.
        if (c->object().getComponentInParent<Actor>() == other) {
          isSeeingTarget = true;
          closestSqr = sqr;
          m_TimeLastSeenTarget = now;
          // The aim point is preferred as the target, so code that reads its position aims at the
          // same spot the ray tested.
          knownDetectedTarget = aim != nullptr ? other->aimPoint : other->object().handle();
        }
        break;
      }
    }
  }

  // The range counts from the enemy itself, wherever on it the module sits.
  const engine::SceneObject* target = knownDetectedTarget.get();
  // The module may sit on a child object such as a head, so the controller is looked up through
  // the parents; without one the module's own position is used.
  const auto* owner = object().getComponentInParent<EnemyController>();
  const engine::Vec3 from = owner != nullptr ? owner->object().position() : object().position();
  isTargetInAttackRange = target != nullptr && glm::length(target->position() - from) <= attackRange;

  const bool hasTarget = target != nullptr;
  // Events mark only the change between having and not having a target. Switching from one target
  // straight to another raises neither.
  if (!hadKnownTarget && hasTarget) OnDetect();
  if (hadKnownTarget && !hasTarget) OnLostTarget();
  hadKnownTarget = hasTarget;
}

void DetectionModule::OnLostTarget() {
  onLostTarget.raise();
}
void DetectionModule::OnDetect() {
  onDetectedTarget.raise();
}

// Makes the source of the damage the target even if it was not seen, and restarts the timeout so
// that it is not dropped at once. hadKnownTarget is left alone, so the next HandleTargetDetection
// raises the detection event if there was no target before.
void DetectionModule::OnDamaged(engine::SceneObject& damageSource) {
  m_TimeLastSeenTarget = time().now();
  knownDetectedTarget = damageSource.handle();
  if (engine::Animator* a = animator.get()) a->setTrigger(kEnemyDamagedTrigger);
}

void DetectionModule::OnAttack() {
  if (engine::Animator* a = animator.get()) a->setTrigger(kEnemyAttackTrigger);
}

void PatrolPath::onStart() {
  for (const auto& enemy : enemiesToAssign) {
    // Replaces a path the enemy may already have, so if two paths list the same enemy, the one
    // started last wins.
    if (EnemyController* e = enemy.get()) e->patrolPath = engine::Handle<PatrolPath>(this);
  }
}

float PatrolPath::GetDistanceToNode(engine::Vec3 origin, int destinationNodeIndex) const {
  if (destinationNodeIndex < 0 || destinationNodeIndex >= static_cast<int>(pathNodes.size())) return -1.0f;
  const engine::SceneObject* node = pathNodes[static_cast<std::size_t>(destinationNodeIndex)].get();
  // A node whose handle is empty also gives -1, which lets SetPathDestinationToClosestNode skip
  // it.
  if (node == nullptr) return -1.0f;
  return glm::length(node->position() - origin);
}

engine::Vec3 PatrolPath::GetPositionOfPathNode(int NodeIndex) const {
  if (NodeIndex < 0 || NodeIndex >= static_cast<int>(pathNodes.size())) return engine::Vec3(0.0f);
  const engine::SceneObject* node = pathNodes[static_cast<std::size_t>(NodeIndex)].get();
  return node != nullptr ? node->position() : engine::Vec3(0.0f);
}

// Collects the enemy's parts and connects them. Parts that are missing leave empty handles, which
// the later methods check before use.
void EnemyController::onStart() {
  auto* enemies = scene().findComponent<EnemyManager>();
  m_EnemyManager = engine::Handle<EnemyManager>(enemies);
  m_ActorsManager = engine::Handle<ActorsManager>(scene().findComponent<ActorsManager>());
  if (enemies != nullptr) enemies->RegisterEnemy(*this);

  auto* health = object().getComponent<Health>();
  m_Health = engine::Handle<Health>(health);
  m_Actor = engine::Handle<Actor>(object().getComponent<Actor>());
  m_NavMeshAgent = engine::Handle<engine::NavAgent>(object().getComponent<engine::NavAgent>());
  m_SelfColliders.clear();
  // Gathered once and kept as handles, so detection can look past the enemy's own body. A collider
  // added later is not in the list.
  for (engine::Collider* c : object().getComponentsInChildren<engine::Collider>(true))
    m_SelfColliders.emplace_back(c);
  m_GameFlowManager = engine::Handle<GameFlowManager>(scene().findComponent<GameFlowManager>());

  if (health != nullptr) {
    health->onDie.subscribe(*this, [this] { OnDie(); });
    health->onDamaged.subscribe(*this, [this](float d, engine::SceneObject* s) { OnDamaged(d, s); });
  }

  FindAndInitializeAllWeapons();
  // GetCurrentWeapon also selects weapon 0 here, as none has been chosen yet.
  if (WeaponController* weapon = GetCurrentWeapon()) weapon->ShowWeapon(true);

  auto* detection = object().getComponentInChildren<DetectionModule>();
  m_DetectionModule = engine::Handle<DetectionModule>(detection);
  if (detection != nullptr) {
    detection->onDetectedTarget.subscribe(*this, [this] { OnDetectedTarget(); });
    detection->onLostTarget.subscribe(*this, [this] { OnLostTarget(); });
    // The module is named as the subscriber because the lambda holds a pointer to it, not to this
    // enemy.
    onAttack.subscribe(*detection, [detection] { detection->OnAttack(); });
  }

  auto* navigation = object().getComponentInChildren<NavigationModule>();
  m_NavigationModule = engine::Handle<NavigationModule>(navigation);
  // The module's values replace the agent's own; an agent without a module keeps what it was set
  // up with.
  if (engine::NavAgent* agent = m_NavMeshAgent.get(); agent != nullptr && navigation != nullptr) {
    agent->speed = navigation->moveSpeed;
    agent->angularSpeed = navigation->angularSpeed;
    agent->acceleration = navigation->acceleration;
  }

  // Must come before setEyeColour, which does nothing until the eye slot is known.
  findRecolouredSlots();
  m_BodyFlashMaterialPropertyBlock.clear();
  if (m_EyeRendererData.renderer) setEyeColour(defaultEyeColor);
}

// Finds the slots by comparing materials. There is room for one eye slot, so the last match wins,
// while body slots are collected in a list.
void EnemyController::findRecolouredSlots() {
  m_BodyRenderers.clear();
  m_EyeRendererData = {};
  for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(true)) {
    const auto& materials = r->materials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      const engine::Handle<engine::Renderer> handle(r);
      // The check for a set material keeps an unset eyeColorMaterial from matching a renderer's
      // empty slots.
      if (eyeColorMaterial && materials[i] == eyeColorMaterial)
        m_EyeRendererData = {handle, static_cast<int>(i)};
      if (bodyMaterial && materials[i] == bodyMaterial)
        m_BodyRenderers.push_back({handle, static_cast<int>(i)});
    }
  }
}

namespace {

// Our renderers hold one override block for all their slots: the colour joins what the block has.
void applyColour(const EnemyController::RendererIndexData& data, const engine::ShaderProperties& block) {
  engine::Renderer* r = data.renderer.get();
  const auto colour = block.colour(kEmissionColorProperty);
  if (r == nullptr || !colour) return;
  // Setting a block replaces the old one, so the colour is added to a copy of it and other
  // overrides survive.
  engine::ShaderProperties merged = r->propertyBlock();
  merged.setColour(kEmissionColorProperty, *colour);
  r->setPropertyBlock(std::move(merged));
}

}  // namespace

void EnemyController::setEyeColour(engine::Color colour) {
  if (!m_EyeRendererData.renderer) return;
  m_EyeColorMaterialPropertyBlock.setColour(kEmissionColorProperty, toVec4(colour));
  applyColour(m_EyeRendererData, m_EyeColorMaterialPropertyBlock);
}

void EnemyController::onFrame() {
  // An enemy that falls too low is destroyed directly and not through OnDie, so it leaves no death
  // effect or loot. The return skips the rest of the frame.
  if (object().position().y < selfDestructYHeight) {
    scene().destroy(object());
    return;
  }
  DetectionModule* detection = m_DetectionModule.get();
  const Actor* actor = m_Actor.get();
  if (detection != nullptr && actor != nullptr) {
    // Rebuilt on each frame from the handles, so colliders that are gone drop out and no raw
    // pointer is kept between frames.
    std::vector<engine::Collider*> self;
    for (const auto& c : m_SelfColliders) {
      if (engine::Collider* live = c.get()) self.push_back(live);
    }
    detection->HandleTargetDetection(*actor, self);
  }
  // A flash of no length is over at once: 0 / 0 on the frame of the hit would give no colour at all.
  const float elapsed = time().now() - m_LastTimeDamaged;
  // With a duration of 0.5, a hit 0.25 seconds ago gives 0.5, the middle of the gradient. Later
  // values go past 1 and are passed on unclamped.
  const float sinceHit = flashOnHitDuration > 0.0f ? elapsed / flashOnHitDuration : kFlashOver;
  m_BodyFlashMaterialPropertyBlock.setColour(kEmissionColorProperty,
                                             toVec4(onHitBodyGradient.Evaluate(sinceHit)));
  for (const RendererIndexData& data : m_BodyRenderers) applyColour(data, m_BodyFlashMaterialPropertyBlock);
  // Cleared at the end of the frame, so several hits between two frames play one tick sound and
  // the next hit after this can play again.
  m_WasDamagedThisFrame = false;
}

void EnemyController::OnDetectedTarget() {
  onDetectedTarget.raise();
  setEyeColour(attackEyeColor);
}

void EnemyController::OnLostTarget() {
  onLostTarget.raise();
  setEyeColour(defaultEyeColor);
}

void EnemyController::OnDamaged(float /*damage*/, engine::SceneObject* damageSource) {
  // Only damage whose source object itself carries the player's controller counts; hits from other
  // enemies or from no source cause no flash, sound or change of target.
  if (damageSource == nullptr || damageSource->getComponent<PlayerCharacterController>() == nullptr) return;
  if (DetectionModule* detection = m_DetectionModule.get()) detection->OnDamaged(*damageSource);
  onDamaged.raise();
  m_LastTimeDamaged = time().now();
  if (damageTick && !m_WasDamagedThisFrame) {
    AudioUtility::CreateSFX(scene(), damageTick, object().position(), AudioUtility::AudioGroups::DamageTick,
                            kDamageTickSpatialBlend, kDamageTickRolloffMin);
  }
  m_WasDamagedThisFrame = true;
}

void EnemyController::OnDie() {
  if (const engine::SceneObject* vfx = deathVFX.get()) {
    const engine::SceneObject* at = deathVFXSpawnPoint.get();
    // The effect is an object of its own, so it can outlast the enemy, and it needs its own timed
    // destroy.
    engine::SceneObject& made = scene().instantiate(
        *vfx, at != nullptr ? at->position() : object().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    scene().destroy(made, kDeathVfxLifetime);
  }
  // Leaves the manager's list now, not when the object goes, since deathDuration may keep the body
  // in the scene for a while.
  if (EnemyManager* enemies = m_EnemyManager.get()) enemies->UnregisterEnemy(*this);
  if (TryDropItem()) {
    scene().instantiate(*lootPrefab, object().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  scene().destroy(object(), deathDuration);
}

bool EnemyController::TryDropItem() const {
  // Zero needs its own case because a draw of exactly 0 would pass the test below. A rate of 0.25
  // drops loot about one time in four.
  if (dropRate == 0.0f || !lootPrefab) return false;
  if (dropRate == 1.0f) return true;
  return engine().random().value01() <= dropRate;
}

bool EnemyController::IsPathValid() const {
  const PatrolPath* path = patrolPath.get();
  return path != nullptr && !path->pathNodes.empty();
}

// Picks the nearest usable node, the lower index on a tie. With no path, or no usable node, the
// index goes back to 0.
void EnemyController::SetPathDestinationToClosestNode() {
  if (!IsPathValid()) {
    m_PathDestinationNodeIndex = 0;
    return;
  }
  const PatrolPath& path = *patrolPath.get();
  int closest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(path.pathNodes.size()); ++i) {
    const float d = path.GetDistanceToNode(object().position(), i);
    if (d >= 0.0f && d < best) {
      best = d;
      closest = i;
    }
  }
  m_PathDestinationNodeIndex = closest;
}

engine::Vec3 EnemyController::GetDestinationOnPath() const {
  // Without a path the enemy's own position is returned, so a caller that travels to the result
  // stays where it is.
  if (!IsPathValid()) return object().position();
  return patrolPath.get()->GetPositionOfPathNode(m_PathDestinationNodeIndex);
}

void EnemyController::SetNavDestination(engine::Vec3 destination) {
  if (engine::NavAgent* agent = m_NavMeshAgent.get()) agent->setDestination(destination);
}

// Moves on by at most one node per call, and only once the current one is within
// pathReachingRadius, so it has to be called repeatedly while patrolling.
void EnemyController::UpdatePathDestination(bool inverseOrder) {
  if (!IsPathValid()) return;
  const PatrolPath& path = *patrolPath.get();
  const int count = static_cast<int>(path.pathNodes.size());
  if (glm::length(object().position() - GetDestinationOnPath()) <= pathReachingRadius) {
    m_PathDestinationNodeIndex += inverseOrder ? -1 : 1;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With 4 nodes, going back from 0 gives -1, then 3; going on from 3 gives 4, then 0.
    m_PathDestinationNodeIndex = ((m_PathDestinationNodeIndex % count) + count) % count;
  }
}

void EnemyController::OrientTowards(engine::Vec3 lookPosition) {
  engine::Vec3 direction = lookPosition - object().position();
  // Dropping the height keeps the enemy upright when the target stands above or below it.
  direction.y = 0.0f;
  const float length = glm::length(direction);
  if (length <= 0.0f) return;
  const engine::Quat target = engine::lookRotation(direction / length);
  // This is the share of the remaining turn made in this frame: a speed of 10 and a frame of 0.02
  // seconds give 0.2, so the turn slows as it nears its end. The clamp stops a long frame from
  // overshooting.
  const float t = std::clamp(orientationSpeed * time().deltaTime, 0.0f, 1.0f);
  object().setRotation(glm::slerp(object().rotation(), target, t));
}

void EnemyController::FindAndInitializeAllWeapons() {
  if (m_WeaponsInitialized) return;
  // Set even when no weapon is found, so the search runs once and weapons attached later are not
  // picked up.
  m_WeaponsInitialized = true;
  for (WeaponController* w : object().getComponentsInChildren<WeaponController>()) {
    w->owner = object().handle();
    m_Weapons.emplace_back(w);
  }
}

WeaponController* EnemyController::GetCurrentWeapon() {
  FindAndInitializeAllWeapons();
  // -1 means that none was chosen yet. With no weapons the index becomes 0, which the range check
  // below turns into null.
  if (m_CurrentWeaponIndex == -1) SetCurrentWeapon(0);
  if (m_CurrentWeaponIndex < 0 || m_CurrentWeaponIndex >= static_cast<int>(m_Weapons.size())) return nullptr;
  return m_Weapons[static_cast<std::size_t>(m_CurrentWeaponIndex)].get();
}

void EnemyController::SetCurrentWeapon(int index) {
  m_CurrentWeaponIndex = index;
  // Minus infinity makes the delay test in TryAtack pass at once. When swapping is on, even the
  // first selection starts the delay.
  m_LastTimeWeaponSwapped = swapToNextWeapon ? time().now() : -std::numeric_limits<float>::infinity();
}

void EnemyController::OrientWeaponsTowards(engine::Vec3 lookPosition) {
  for (const auto& handle : m_Weapons) {
    WeaponController* w = handle.get();
    if (w == nullptr) continue;
    const engine::SceneObject* root = w->weaponRoot.get();
    const engine::Vec3 from = root != nullptr ? root->position() : w->object().position();
    const engine::Vec3 d = lookPosition - from;
    // The direction is measured from the weapon's root, but the weapon object is what turns. A
    // target exactly at the root has no direction and leaves the rotation as it was.
    if (glm::length(d) > 0.0f) w->object().setRotation(engine::lookRotation(glm::normalize(d)));
  }
}

bool EnemyController::TryAtack(engine::Vec3 enemyPosition) {
  if (const GameFlowManager* flow = m_GameFlowManager.get(); flow != nullptr && flow->gameIsEnding)
    return false;
  // Aims before the delay is tested, so the weapons keep tracking the target while a swap holds
  // back the shot.
  OrientWeaponsTowards(enemyPosition);
  // With a swap at 5 and a delay of 1, an attack at 6 is still refused and one just after 6 may
  // fire.
  if (time().now() <= m_LastTimeWeaponSwapped + delayAfterWeaponSwap) return false;
  WeaponController* weapon = GetCurrentWeapon();
  if (weapon == nullptr) return false;
  const bool fired = weapon->HandleShootInputs(false, true, false);
  if (fired) {
    onAttack.raise();
    if (swapToNextWeapon && m_Weapons.size() >= 2) {
      // Swaps only after a real shot and wraps round: with 2 weapons, index 1 is followed by 0.
      SetCurrentWeapon((m_CurrentWeaponIndex + 1) % static_cast<int>(m_Weapons.size()));
    }
  }
  return fired;
}

}  // namespace game
