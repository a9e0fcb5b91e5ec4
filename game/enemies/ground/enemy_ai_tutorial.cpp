/*
 * Runs a simple soldier: each frame it refreshes the two range flags, then patrols, walks at the
 * player or attacks. Attacks are throttled by a flag that a delayed call clears, and damage that
 * uses up the health leads to a delayed removal.
 */
#include "game/enemies/ground/enemy_ai_tutorial.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void EnemyAiTutorial::onFrame() {
  detectPlayer();
  if (!playerInSightRange && !playerInAttackRange) Patroling();
  if (playerInSightRange && !playerInAttackRange) walkTo(playerPosition());
  if (playerInAttackRange && playerInSightRange) AttackPlayer();
}

void EnemyAiTutorial::Patroling() {
  if (!walkPointSet) SearchWalkPoint();
  if (walkPointSet) walkTo(walkPoint);
  // Height counts here: a soldier 0.9 away on the level but 0.6 lower is about 1.08 off and has
  // not arrived.
  if (glm::distance(object().position(), walkPoint) < kWalkPointReach) walkPointSet = false;
}

void EnemyAiTutorial::AttackPlayer() {
  // Its own position as destination keeps the agent from walking on while it attacks.
  walkTo(object().position());
  object().setRotation(engine::lookRotation(normalizedOrZero(playerPosition() - object().position()),
                                            engine::kUp, object().rotation()));
  if (alreadyAttacked) return;
  if (engine::SceneObject* thrown = spawnCopy(scene(), projectile, object().position())) {
    if (auto* body = thrown->getComponent<engine::Rigidbody>()) {
      body->addForce(object().forward() * kThrowForwardImpulse, engine::ForceMode::Impulse);
      body->addForce(object().up() * kThrowUpwardImpulse, engine::ForceMode::Impulse);
    }
  }
  // Set even when no copy was made, so a failed throw also waits out the interval.
  alreadyAttacked = true;
  callLater("ResetAttack", timeBetweenAttacks, [this] { alreadyAttacked = false; });
}

void EnemyAiTutorial::TakeDamage(int damage) {
  health -= static_cast<float>(damage);
  if (health <= 0.0f)
    callLater("DestroyEnemy", kTutorialEnemyRemovalDelay, [this] { scene().destroy(object()); });
}

}  // namespace game
