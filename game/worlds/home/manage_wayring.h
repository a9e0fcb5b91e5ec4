#pragma once

#include <string>
#include <string_view>

#include "engine/scene/routine.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/world_gate_state.h"
#include "game/story/typed_dialogue.h"

namespace game {

// The home world's gate manager: the shared first-style manager on the home world's row, with the home
// world's own start (the dialogue panels, the once-only tutorial, the first-start mark) and its story
// character's seven dialogues. Companions reach the state through the gate states, not through here.
class ManageWayring : public engine::ComponentOf<ManageWayring, FirstStyleManager>,
                      public NumberedDialogues<ManageWayring> {
 public:
  ManageWayring();

  // The home world's class-wide state: it lives as long as the program.
  static WorldGateState& state();

  // The story character's dialogues: the continue button, and the routine of dialogue n (1 to 7), which
  // the caller starts on the manager so that it ends with the manager's scene.
  void ChangeDialogueButton();
  engine::Routine ShowDialogue(int number);

  void onPointerPress(std::string_view hitName) override;

  // Per instance.
  std::string touchPhase = "ended";
  std::string AsReset;

 protected:
  void startWorld() override;

 private:
  void startDialogue(int number, bool showPanel);
  void missionStart();
  void storyEnd();
};

}  // namespace game
