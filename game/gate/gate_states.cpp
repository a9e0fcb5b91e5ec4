/*
 * Keeps the single copy of each gate state in function-local statics, built on first use. Callers
 * get references into fixed arrays indexed by the World value, so everything that asks for one
 * world shares one object. A reset assigns fresh values in place, and references taken earlier
 * stay valid.
 */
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
  // The index is not checked: world must be one of those in kWorlds.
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

StyleSwitchState& styleSwitchState(World world) {
  static std::array<StyleSwitchState, kWorlds.size()> all;
  return all[static_cast<std::size_t>(world)];
}

SpaceLevelExtras& spaceLevelExtras() {
  static SpaceLevelExtras extras;
  return extras;
}

ModulePickupState& modulePickupState(World world) {
  static std::array<ModulePickupState, kWorlds.size()> all;
  return all[static_cast<std::size_t>(world)];
}

void resetGateStates() {
  for (const WorldInfo& w : kWorlds) {
    styleSwitchState(w.world) = StyleSwitchState{};
    modulePickupState(w.world) = ModulePickupState{};
  }
  states().fill(WorldGateState{});
  irisState() = IrisState{};
  homeBaseExtras() = HomeBaseExtras{};
  spaceLevelExtras() = SpaceLevelExtras{};
}

}  // namespace game
