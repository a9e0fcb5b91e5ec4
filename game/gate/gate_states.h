#pragma once

#include <string>

#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The class-wide gate state of a gate world other than the home world (whose state ManageWayring owns):
// the shared blackboard under the same field names, plus what differs on these worlds. Each world's
// gate manager and its companions reach their world's entry here; it lives as long as the program.
struct PlanetGateState {
  WorldGateState gate;
  // Here a bool, not the home world's "true"/"false" string: the player came through the gate and has
  // not yet walked clear of it.
  bool Invortex = false;
  // The home base's iris: "Open", "EnTransitC", "Close" or "EnTransitO".
  std::string IrisStatus;
};

PlanetGateState& planetGateState(World world);
// Back to a fresh program's values, for every world (tests).
void resetPlanetGateStates();

}  // namespace game
