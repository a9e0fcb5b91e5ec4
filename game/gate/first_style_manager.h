#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/gate/gate_row.h"
#include "game/gate/world_gate_state.h"
#include "game/shared/kept_lookups.h"

namespace game {

// A first-style gate manager: it brings its world's gate state up at each load from its row (the
// creation and start steps), runs the gate every frame, and offers the operations its buttons and
// companions call. Every first-style world runs this one class on its own state and row; a world's
// named manager adds only what its world has that no row field can say.
class FirstStyleManager : public engine::Component {
 public:
  FirstStyleManager(WorldGateState& state, const GateRow& row) : state_(&state), row_(&row) {}

  WorldGateState& worldState() const { return *state_; }
  const GateRow& row() const { return *row_; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // The creation step on `state` from `row`, run by `host`: the manager itself, or a companion for which
  // its world's manager repeats that step. `ownBreathClock` is the host's start-blast clock, where the
  // row keeps one per component.
  static void createGate(const engine::Component& host, WorldGateState& state, const GateRow& row,
                         float& ownBreathClock);

  // Set OptionShow means the panel is hidden and this call opens it; to force it shut, clear OptionShow
  // first.
  virtual void ShowOptions();
  void ShowTutorial();
  void CloseTutorialFunc();
  void DiscoverPlanet();
  void HideDisplay();
  void ResetPosition();
  void ChangeOptionPlus1();
  void ChangeOptionMoins1();
  void ChangeOptionPlus1Tuto();
  void ChangeOptionMoins1Tuto();
  void SwitchCamera();
  // The primary pointer went down this frame on `hitName`, before the glyph keys are tested: a world's
  // story character answers here.
  virtual void onPointerPress(std::string_view /*hitName*/) {}
  // The player stands clear of the arrival zone this frame (or never was in it), just before `Invortex`
  // turns "false": a world that acts once the push-out is over answers here.
  virtual void arrivalCleared() {}
  // The effects a world plays round its gate while it is dialled stop: a refused address, or the lock
  // before the gate opens by itself.
  virtual void stopDialEffects() {}

  // A gate that opens by itself: started by the ring's lock, it plays the lock sound and opens the gate
  // at the row's times.
  engine::Routine openAfterLock();

  // Per instance.
  engine::Handle<engine::ParticleSystem> SouffleFX;  // the start blast, set in the scene
  float TimerSouffle = 0.0f;                         // its clock, where the row keeps it per manager
  std::string SceneName;
  // The horizon's materials as this manager last loaded them by path, in the order of the reload.
  std::array<MaterialRef, kHorizonMaterialLoads> heldHorizonMaterials{};
  // What the per-frame lookups found, for as long as the scene's lookups would find the same.
  KeptLookups<WorldGateState> frameLookupsFound;

 protected:
  // The world's own part of the start step, after the options panel is hidden and before the discovery.
  virtual void startWorld() {}

 private:
  bool shipReturns() const;
  void placePlayer();
  void closeAtStart();

  WorldGateState* state_;
  const GateRow* row_;
};

}  // namespace game
