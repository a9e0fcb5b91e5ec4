#pragma once

#include <functional>

#include "engine/engine.h"
#include "game/space/framework/world/level_instance.h"

namespace game::zeltra {

// The few things the framework asks of the level it flies in, answered by the level: the program adds
// it to the engine when it starts. Without one (or where a question is left unanswered) a framework
// component does only its own part: it repeats no level step, and the player's ship is never cloaked.
struct LevelSeam : engine::EngineSystem {
  // The level's creation and start steps, run on a framework component that repeats them.
  std::function<void(engine::Component& self)> createStep;
  std::function<void(engine::Component& self, LevelInstance& own)> startStep;
  // Whether the player's ship is cloaked: the gimbals hold still and the rechargers drain.
  std::function<bool()> shipCloaked;
  // A recharger's pool is the cloak's energy: whether any is left, and word that it ran out while cloaked.
  std::function<void(bool any)> cloakEnergyLeft;
  std::function<void()> cloakEnergySpent;
};

inline void repeatLevelCreateStep(engine::Component& self) {
  if (const LevelSeam* seam = self.engine().system<LevelSeam>(); seam != nullptr && seam->createStep)
    seam->createStep(self);
}
inline void repeatLevelStartStep(engine::Component& self, LevelInstance& own) {
  if (const LevelSeam* seam = self.engine().system<LevelSeam>(); seam != nullptr && seam->startStep)
    seam->startStep(self, own);
}
inline bool levelShipCloaked(const engine::Component& self) {
  const LevelSeam* seam = self.engine().system<LevelSeam>();
  return seam != nullptr && seam->shipCloaked && seam->shipCloaked();
}

}  // namespace game::zeltra
