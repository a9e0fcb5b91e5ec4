#include "game/combat/enemies/enemy_manager.h"

namespace game {

void EnemyManager::RegisterEnemy(engine::Component& enemy) {
  enemies.emplace_back(&enemy);
  ++numberOfEnemiesTotal;
}

void EnemyManager::UnregisterEnemy(engine::Component& enemyKilled) {
  // Counted before the removal, as the listeners expect.
  const int remaining = numberOfEnemiesRemaining() - 1;
  onRemoveEnemy.raise(enemyKilled, remaining);
  std::erase(enemies, engine::Handle<engine::Component>(&enemyKilled));
}

}  // namespace game
