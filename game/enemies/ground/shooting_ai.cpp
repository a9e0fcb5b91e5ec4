/*
 * Picks at most one of patrol, chase and attack each frame from the range flags and the blocking
 * flag. The chosen step raises its own state flag and lowers the other two; animate then turns the
 * flags into animator values and the matching gun pose. A fatal hit clears them and stops the
 * choosing, while gravity and animation go on until removal.
 */
#include "game/enemies/ground/shooting_ai.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void ShootingAi::onFrame() {
  if (!isDead) {
    detectPlayer();
    // A blocking object forces patrol even with the player in range.
    if ((!playerInSightRange && !playerInAttackRange) || blockingObject) Patroling();
    if (playerInSightRange && !playerInAttackRange && !blockingObject) ChasePlayer();
    if (playerInAttackRange && playerInSightRange && !blockingObject) AttackPlayer();
  }
  // Outside the isDead test, so a dead soldier still gets its downward move.
  if (engine::CharacterMover* mover = cc.get()) {
    mover->move(-object().up() * time().deltaTime * gravityMultiplier);
  }
  animate();
}

void ShootingAi::Patroling() {
  isPatroling = true;
  isChasing = false;
  isAttacking = false;
  const engine::Vec3 at = object().position();
  // The distance left per axis, taken before this step's search: the absolute difference, so a soldier far
  // from the world origin reaches its points too.
  distanceToWalkPoint = engine::Vec2(std::abs(walkPoint.x - at.x), std::abs(walkPoint.z - at.z));
  if (!walkPointSet) SearchWalkPoint();
  if (walkPointSet) {
    walkTo(walkPoint);
    const engine::Quat facing =
        engine::lookRotation(normalizedOrZero(walkPoint - at), engine::kUp, object().rotation());
    // Closes 15% of the remaining turn each frame: 90 degrees off becomes 76.5, then about 65. The
    // turning speed therefore depends on the frame rate.
    object().setRotation(glm::slerp(object().rotation(), facing, kSoldierTurnBlend));
  }
  // Each axis is tested alone and height is ignored: 0.9 off on both counts as reached, though
  // that is about 1.27 in a straight line.
  if (distanceToWalkPoint.x < kWalkPointReach && distanceToWalkPoint.y < kWalkPointReach)
    walkPointSet = false;
}

void ShootingAi::ChasePlayer() {
  isPatroling = false;
  isChasing = true;
  isAttacking = false;
  const engine::Vec3 target = playerPosition();
  walkTo(target);
  const engine::Quat facing =
      engine::lookRotation(normalizedOrZero(target - object().position()), engine::kUp, object().rotation());
  object().setRotation(glm::slerp(object().rotation(), facing, kSoldierTurnBlend));
}

void ShootingAi::AttackPlayer() {
  isPatroling = false;
  isChasing = false;
  isAttacking = true;
  // No blend here: the soldier faces the player at once.
  object().setRotation(engine::lookRotation(normalizedOrZero(playerPosition() - object().position()),
                                            engine::kUp, object().rotation()));
}

void ShootingAi::animate() {
  if (engine::Animator* a = animator.get()) {
    a->setBool("walking", isPatroling);
    a->setBool("shooting", isAttacking);
    a->setBool("running", isChasing);
    a->setBool("dead", isDead);
  }
  if (engine::SceneObject* pose = gunWalking.get()) pose->setActive(isPatroling);
  if (engine::SceneObject* pose = gunShooting.get()) pose->setActive(isAttacking);
  if (engine::SceneObject* pose = gunRunning.get()) pose->setActive(isChasing);
}

void ShootingAi::TakeDamage(int damage) {
  health -= damage;
  // 0 is still alive: only a hit below it kills.
  if (health < 0) {
    // Lowered here because onFrame no longer updates them once isDead is set; a raised isAttacking
    // would keep the gun firing.
    isPatroling = false;
    isChasing = false;
    isAttacking = false;
    isDead = true;
    callLater("Destroyy", kSoldierRemovalDelay, [this] { Destroyy(); });
  }
}

void ShootingAi::Destroyy() {
  scene().destroy(object());
}

}  // namespace game
