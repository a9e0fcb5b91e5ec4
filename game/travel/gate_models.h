#pragma once

#include "game/gate/world_gate_state.h"

namespace engine {
class Scene;
}

namespace game {

// What a world's gate-style switch hands its gate manager, by the names every gate world gives them:
// the first-style gate model, the second-style one and the dialing console.
void findGateModels(const engine::Scene& scene, WorldGateState& s);

}  // namespace game
