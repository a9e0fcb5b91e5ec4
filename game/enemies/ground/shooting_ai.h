#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/character_mover.h"
#include "game/core/scene_contract.h"
#include "game/enemies/ground/patrol_soldier.h"

namespace game {

inline constexpr float kSoldierRemovalDelay = 2.8f;  // long enough for the fall animation
inline constexpr float kSoldierTurnBlend = 0.15f;

// The patrolling soldier of the ground levels: patrols, chases within sight, stands and faces the player
// within attack range (its EnemyGun does the shooting), and dies when its hit points fall below 0.
class ShootingAi : public engine::ComponentOf<ShootingAi, PatrolSoldier>, public Downable {
 public:
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::CharacterMover> cc;
  int health = 0;
  float gravityMultiplier = 0.0f;
  engine::Vec2 distanceToWalkPoint{0.0f};
  bool isPatroling = false;
  bool isChasing = false;
  bool isAttacking = false;
  bool isDead = false;
  bool blockingObject = false;
  engine::Handle<engine::SceneObject> gunRunning;
  engine::Handle<engine::SceneObject> gunWalking;
  engine::Handle<engine::SceneObject> gunShooting;

  void onFrame() override;

  void TakeDamage(int damage);
  void Destroyy();
  bool isDown() const override { return isDead; }

 private:
  void Patroling();
  void ChasePlayer();
  void AttackPlayer();
  void animate();
};

}  // namespace game
