#include "game/player/weapons/simple_spawner.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void SimpleSpawner::onFrame() {
  if (timeBetween > 0.0f || amount <= 0) {
    timeBetween -= time().deltaTime;
    return;
  }
  // A scene that left a list empty (or a point gone) drops nothing, but the wait and the count go on as
  // for a drop, so the spawner still runs out.
  const int which = engine().random().rangeExclusive(0, static_cast<int>(ObjectToSpawn.size()));
  const int where = engine().random().rangeExclusive(0, static_cast<int>(SpawnPositions.size()));
  if (!ObjectToSpawn.empty() && !SpawnPositions.empty()) {
    if (const engine::SceneObject* point = SpawnPositions[static_cast<std::size_t>(where)].get()) {
      spawnCopy(scene(), ObjectToSpawn[static_cast<std::size_t>(which)], point->position(),
                object().rotation());
    }
  }
  timeBetween = engine().random().range(minStartTime, maxStartTime);
  amount -= 1;
}

}  // namespace game
