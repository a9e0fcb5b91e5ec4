#pragma once

#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/core/first_style_gate.h"
#include "game/core/world_gate_state.h"

namespace game {

// The home world's gate manager: brings the world gate state up at each home-world load and runs the
// gate every frame. Companions reach the state through ManageWayring::state().
class ManageWayring : public engine::ComponentOf<ManageWayring>, private FirstStyleHooks {
 public:
  // The home world's class-wide state: it lives as long as the program.
  static WorldGateState& state();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void ShowOptions();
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
  // The dialogues' continue button; the dialogues themselves come with the story.
  void ChangeDialogueButton() {}

  // Per instance.
  std::string touchPhase = "ended";
  engine::Handle<engine::ParticleSystem> SouffleFX;  // set in the scene
  std::string SceneName;
  std::string AsReset;

 private:
  FirstStyleGate gate();
  void bindButtons();
  void placePlayer();

  engine::Handle<engine::ParticleSystem> breathEffect() override { return SouffleFX; }
  void refreshAddressBook() override { HideDisplay(); }
};

}  // namespace game
