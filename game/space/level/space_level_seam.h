#pragma once

namespace engine {
class Engine;
}

namespace game {

// Gives the engine the space level's answers to what the framework asks of its level: the space gate's
// creation and start steps, which the gimbals and health rechargers repeat, and the ship cloak's state,
// which holds the gimbals still and has the rechargers drain the cloak's energy.
void installSpaceLevelSeam(engine::Engine& engine);

}  // namespace game
