#pragma once

#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/gate_states.h"
#include "game/worlds/planets/planet_gate_rows.h"

namespace game {

// The first-style gate manager of a gate world other than the home world: the creation and start steps
// of a visit, the shared sixteen-phase step on the world's row, and the button operations. Its state is
// the world's entry of the gate states, which the world's travel trigger and other companions read too.
// The named classes below only pick the world.
class PlanetWayring : public engine::Component, private FirstStyleHooks {
 public:
  PlanetWayring(World world, const FirstStyleWorld& row) : world_(world), row_(&row) {}

  WorldGateState& worldState() const { return gateState(world_); }
  const FirstStyleWorld& row() const { return *row_; }

  // Both stop at the first missing object they need (one error line) and keep what they did before it.
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void ShowOptions();
  void ResetPosition();
  void ChangeOptionPlus1();
  void ChangeOptionMoins1();
  void SwitchCamera();
  void DiscoverPlanet();
  void HideDisplay();

  // Per instance.
  engine::Handle<engine::ParticleSystem> SouffleFX;  // set in the scene
  float TimerSouffle = 0.0f;
  std::string SceneName;

 private:
  FirstStyleGate gate();
  void bindButtons();

  engine::Handle<engine::ParticleSystem> breathEffect() override { return SouffleFX; }
  float* breathTimer() override { return &TimerSouffle; }
  void refreshAddressBook() override { HideDisplay(); }
  void onClosingStep(int step) override;

  World world_;
  const FirstStyleWorld* row_;
};

template <class Derived, World W>
class ManageWayringOf : public engine::ComponentOf<Derived, PlanetWayring> {
 public:
  ManageWayringOf() : engine::ComponentOf<Derived, PlanetWayring>(W, planetGateRow(W)) {}
  // The class-wide state of this world, for companions and tests.
  static WorldGateState& state() { return gateState(W); }
};

class ManageWayringCave : public ManageWayringOf<ManageWayringCave, World::Cave> {};
class ManageWayringDesert : public ManageWayringOf<ManageWayringDesert, World::Desert> {};
class ManageWayringForest : public ManageWayringOf<ManageWayringForest, World::Forest> {};
class ManageWayringHunt : public ManageWayringOf<ManageWayringHunt, World::Hunt> {};
class ManageWayringLave : public ManageWayringOf<ManageWayringLave, World::Lava> {};

}  // namespace game
