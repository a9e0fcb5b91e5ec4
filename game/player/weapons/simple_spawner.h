#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game {

// Drops a random template at a random one of its points, waiting a random time in
// [minStartTime, maxStartTime] between drops, until `amount` objects are out.
class SimpleSpawner : public engine::ComponentOf<SimpleSpawner> {
 public:
  std::vector<engine::Handle<engine::SceneObject>> ObjectToSpawn;
  std::vector<engine::Handle<engine::SceneObject>> SpawnPositions;
  int amount = 0;
  float minStartTime = 0.0f;
  float maxStartTime = 0.0f;
  float timeBetween = 0.0f;  // seconds to the next drop; the scene sets the first wait

  void onFrame() override;
};

}  // namespace game
