#pragma once

#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The older standalone gate manager: the first-style gate in a scene of its own, with a state nobody
// else touches. It runs the shared step with its own row (one sequence counter, one closing sound, no
// tutorial page, no seat) and its own hooks (lamp chevrons, a per-instance breath clock, no Earth entry).
class ManageWayring2 : public engine::ComponentOf<ManageWayring2>, private FirstStyleHooks {
 public:
  static WorldGateState& state();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void ShowOptions();
  void DiscoverPlanet();
  void HideDisplay();
  void ResetPosition();
  void ChangeOptionPlus1();
  void ChangeOptionMoins1();
  void SwitchCamera();

  std::string touchPhase = "ended";
  engine::Handle<engine::ParticleSystem> SouffleFX;  // set in the scene
  float TimerSouffle = 0.0f;
  std::string SceneName;

 private:
  FirstStyleGate gate();

  engine::Handle<engine::ParticleSystem> breathEffect() override { return SouffleFX; }
  float* breathTimer() override { return &TimerSouffle; }
  bool chevronsAreLights() const override { return true; }
  void refreshAddressBook() override { HideDisplay(); }
};

}  // namespace game
