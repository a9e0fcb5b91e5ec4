#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game {

// The scene's enemies, alive and registered. Enemies are held as components so that any kind of enemy
// can register itself.
class EnemyManager : public engine::ComponentOf<EnemyManager> {
 public:
  // A copy (an instantiated template) starts empty: enemies register with their own scene's manager.
  EnemyManager() = default;
  EnemyManager(const EnemyManager& /*other*/) : EnemyManager() {}

  std::vector<engine::Handle<engine::Component>> enemies;
  int numberOfEnemiesTotal = 0;                  // ever registered here; never goes down
  Event<engine::Component&, int> onRemoveEnemy;  // the enemy, and how many remain once it is gone

  int numberOfEnemiesRemaining() const { return static_cast<int>(enemies.size()); }
  void RegisterEnemy(engine::Component& enemy);
  void UnregisterEnemy(engine::Component& enemyKilled);
};

}  // namespace game
