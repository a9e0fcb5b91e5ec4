#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/autodial/planet_list.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"

namespace game {

// A world's planet list: eight buttons, each dialling a known world's address into the world's gate
// state. The handlers check that the console is idle, mark the dial as automatic and start the world's
// dial routine; what the glyphs then do (the ring, the chevrons, the address rules, the opening) is the
// gate manager's. The routine is the world's: the gate worlds' quick series of key presses, or the home
// base's staged sequence.
class PlanetDialer : public engine::Component {
 public:
  explicit PlanetDialer(World world) : world_(world) {}

  void onStart() override;
  void onFrame() override;

  void DialSand() { dial(Destination::Egypt); }
  void DialForest() { dial(Destination::Forest); }
  void DialLave() { dial(Destination::Lave); }
  void DialSnow() { dial(Destination::Snow); }
  void DialCave() { dial(Destination::Cave); }
  void DialDesert() { dial(Destination::Desert); }
  void DialHunt() { dial(Destination::Hunt); }
  void DialEarth() { dial(Destination::Earth); }

  const PlanetList& planetList() const { return list_; }

 protected:
  WorldGateState& gate() const { return gateState(world_); }
  // Starts the dial of `destination` on this component (so that it ends with the scene); `generation`
  // is the dial's: the routine stops at any step where a reset has moved the gate's on.
  virtual void startDial(Destination destination, unsigned generation) = 0;
  // Before the guard, for a world that traces its clicks.
  virtual void beforeGuard(Destination /*destination*/) {}
  bool stale(unsigned generation) const { return gate().dial.dialGeneration != generation; }

 private:
  void dial(Destination destination);

  World world_;
  PlanetList list_;
};

// The planet list of a gate world: after a click, one glyph every 2 s, each written as a manual press
// writes it; the seventh, the point of origin, only on "Easy" (elsewhere the player presses it once the
// list has let go of the console, 2 s after the sixth).
class AutoDial : public PlanetDialer {
 public:
  static constexpr float kGlyphInterval = 2.0f;  // seconds

  AutoDial(World world, bool traced) : PlanetDialer(world), traced_(traced) {}

  engine::Routine PlanetRoutine(Destination destination, unsigned generation);

 protected:
  void startDial(Destination destination, unsigned generation) override;
  void beforeGuard(Destination destination) override;

 private:
  bool tracing(Destination destination) const { return traced_ && destination == Destination::Earth; }
  bool traced_;  // the home world traces its home-base button
};

template <class Derived, World W, bool Traced = false>
class AutoDialOf : public engine::ComponentOf<Derived, AutoDial> {
 public:
  AutoDialOf() : engine::ComponentOf<Derived, AutoDial>(W, Traced) {}
};

class AutoDialCave : public AutoDialOf<AutoDialCave, World::Cave> {};
class AutoDialDesert : public AutoDialOf<AutoDialDesert, World::Desert> {};
class AutoDialEgypt : public AutoDialOf<AutoDialEgypt, World::HomeWorld, true> {};
class AutoDialForest : public AutoDialOf<AutoDialForest, World::Forest> {};
class AutoDialHunt : public AutoDialOf<AutoDialHunt, World::Hunt> {};
class AutoDialLave : public AutoDialOf<AutoDialLave, World::Lava> {};
class AutoDialSnow : public AutoDialOf<AutoDialSnow, World::Snow> {};

}  // namespace game
