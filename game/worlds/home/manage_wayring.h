#pragma once

#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/world_gate_state.h"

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
  // The story character's dialogues: the continue button, and the routine of dialogue n (1 to 7), which
  // the caller starts on the manager so that it ends with the manager's scene.
  void ChangeDialogueButton();
  engine::Routine ShowDialogue(int number);
  engine::Routine ShowDialogue1() { return ShowDialogue(1); }
  engine::Routine ShowDialogue2() { return ShowDialogue(2); }
  engine::Routine ShowDialogue3() { return ShowDialogue(3); }
  engine::Routine ShowDialogue4() { return ShowDialogue(4); }
  engine::Routine ShowDialogue5() { return ShowDialogue(5); }
  engine::Routine ShowDialogue6() { return ShowDialogue(6); }
  engine::Routine ShowDialogue7() { return ShowDialogue(7); }

  // Per instance.
  std::string touchPhase = "ended";
  engine::Handle<engine::ParticleSystem> SouffleFX;  // set in the scene
  std::string SceneName;
  std::string AsReset;

 private:
  FirstStyleGate gate();
  void bindButtons();
  void placePlayer();

  void startDialogue(int number, bool showPanel);
  void missionStart();
  void storyEnd();

  engine::Handle<engine::ParticleSystem> breathEffect() override { return SouffleFX; }
  void onPointerHit(std::string_view hitName, bool pressed) override;
  void refreshAddressBook() override { HideDisplay(); }
};

}  // namespace game
