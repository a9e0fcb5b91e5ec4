#pragma once

#include "game/consoles/second_style_console.h"
#include "game/gate/gate_states.h"

namespace game {

// The second-style console of one world: the shared console on that world's row and state. Each named
// class only picks its console.
template <class Derived, Console C>
class ManageWayringVelmorOf : public engine::ComponentOf<Derived, SecondStyleConsole> {
 public:
  ManageWayringVelmorOf()
      : engine::ComponentOf<Derived, SecondStyleConsole>(game::consoleState(C), consoleRow(C),
                                                         gateState(consoleRow(C).world)) {}
  // The class-wide console state, for the world's scenes and tests.
  static ConsoleState& state() { return game::consoleState(C); }
};

class ManageWayringVelmorCave : public ManageWayringVelmorOf<ManageWayringVelmorCave, Console::Cave> {};
class ManageWayringVelmorDesert : public ManageWayringVelmorOf<ManageWayringVelmorDesert, Console::Desert> {};
class ManageWayringVelmorEgypt : public ManageWayringVelmorOf<ManageWayringVelmorEgypt, Console::Egypt> {};
class ManageWayringVelmorForest : public ManageWayringVelmorOf<ManageWayringVelmorForest, Console::Forest> {};
class ManageWayringVelmorHunt : public ManageWayringVelmorOf<ManageWayringVelmorHunt, Console::Hunt> {};
class ManageWayringVelmorLave : public ManageWayringVelmorOf<ManageWayringVelmorLave, Console::Lave> {};
class ManageWayringVelmorSnow : public ManageWayringVelmorOf<ManageWayringVelmorSnow, Console::Snow> {};
class ManageWayringVelmorHaldor : public ManageWayringVelmorOf<ManageWayringVelmorHaldor, Console::Haldor> {};

}  // namespace game
