#pragma once

#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/worlds/planets/planet_gate_rows.h"

namespace game {

// The first-style gate manager of one of the five gate worlds other than the home world: the shared
// manager on that world's state and row. Each named class only picks its world.
template <class Derived, World W>
class ManageWayringOf : public engine::ComponentOf<Derived, FirstStyleManager> {
 public:
  ManageWayringOf() : engine::ComponentOf<Derived, FirstStyleManager>(gateState(W), planetGateRow(W)) {}
  // The class-wide state of this world, for companions and tests.
  static WorldGateState& state() { return gateState(W); }
};

class ManageWayringCave : public ManageWayringOf<ManageWayringCave, World::Cave> {};
class ManageWayringDesert : public ManageWayringOf<ManageWayringDesert, World::Desert> {};
class ManageWayringForest : public ManageWayringOf<ManageWayringForest, World::Forest> {};
class ManageWayringHunt : public ManageWayringOf<ManageWayringHunt, World::Hunt> {};
class ManageWayringLave : public ManageWayringOf<ManageWayringLave, World::Lava> {};

}  // namespace game
