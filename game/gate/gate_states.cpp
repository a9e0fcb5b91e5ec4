#include "game/gate/gate_states.h"

#include <array>

namespace game {

namespace {
std::array<WorldGateState, kWorlds.size()>& states() {
  static std::array<WorldGateState, kWorlds.size()> all;
  return all;
}
}  // namespace

WorldGateState& gateState(World world) {
  return states()[static_cast<std::size_t>(world)];
}

IrisState& irisState() {
  static IrisState iris;
  return iris;
}

HomeBaseExtras& homeBaseExtras() {
  static HomeBaseExtras extras;
  return extras;
}

void resetGateStates() {
  states().fill(WorldGateState{});
  irisState() = IrisState{};
  homeBaseExtras() = HomeBaseExtras{};
}

}  // namespace game
