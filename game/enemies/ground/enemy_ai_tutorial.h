#pragma once

#include "game/enemies/ground/patrol_soldier.h"

namespace game {

inline constexpr float kThrowForwardImpulse = 32.0f;
inline constexpr float kThrowUpwardImpulse = 8.0f;
inline constexpr float kTutorialEnemyRemovalDelay = 0.5f;

// The simpler soldier: no dead state, no blocking, a straight-line reach test, and it throws a projectile
// instead of carrying a gun.
class EnemyAiTutorial : public engine::ComponentOf<EnemyAiTutorial, PatrolSoldier> {
 public:
  float health = 0.0f;
  float timeBetweenAttacks = 0.0f;
  bool alreadyAttacked = false;
  engine::Handle<engine::SceneObject> projectile;

  void onFrame() override;
  void TakeDamage(int damage);

 private:
  void Patroling();
  void AttackPlayer();
};

}  // namespace game
