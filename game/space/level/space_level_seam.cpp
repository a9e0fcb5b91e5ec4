/*
 * Fills a seam with callbacks and moves it into the engine. The lambdas capture nothing: each
 * looks up the shared gate state or extras when it is called.
 */
#include "game/space/level/space_level_seam.h"

#include <memory>

#include "game/gate/gate_states.h"
#include "game/gate/world_extras.h"
#include "game/space/framework/world/level_seam.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {

void installSpaceLevelSeam(engine::Engine& engine) {
  auto seam = std::make_unique<zeltra::LevelSeam>();
  seam->createStep = [](engine::Component& self) { SpaceVelmorGate::createGate(self); };
  seam->startStep = [](engine::Component& self, zeltra::LevelInstance& own) {
    SpaceVelmorGate::startGate(self, own);
  };
  seam->shipCloaked = [] { return gateState(World::Space).story.ReallyInvisible; };
  seam->cloakEnergyLeft = [](bool any) { spaceLevelExtras().CanInvisible = any; };
  // A spent cloak asks to go off, as its decloak button would.
  seam->cloakEnergySpent = [] { gateState(World::Space).story.Invisible = true; };
  // The move hands the seam over and leaves `seam` empty, so the callbacks are all set before it.
  engine.addSystem(std::move(seam));
}

}  // namespace game
