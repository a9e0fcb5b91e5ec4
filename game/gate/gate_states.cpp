#include "game/gate/gate_states.h"

#include <array>

namespace game {

namespace {
std::array<PlanetGateState, kWorlds.size()>& states() {
  static std::array<PlanetGateState, kWorlds.size()> all;
  return all;
}
}  // namespace

PlanetGateState& planetGateState(World world) { return states()[static_cast<std::size_t>(world)]; }

void resetPlanetGateStates() { states().fill(PlanetGateState{}); }

}  // namespace game
