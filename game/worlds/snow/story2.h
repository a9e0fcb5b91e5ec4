#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/gate/world_gate_state.h"
#include "game/story/typed_dialogue.h"
#include "game/worlds/snow/swarm_mission_state.h"

namespace game {

// The snow world's mission: once the home world's story is over, the second story character talks the
// player through four dialogues; the third shuts the gate, crashes a bomber in view of the follow camera
// and brings a mother swarm machine, and once every machine is gone the fourth opens the home base's
// address. It runs the snow world's gate creation step as its own and works on the snow world's gate
// state and the swarm's shared state.
class Story2 : public engine::ComponentOf<Story2>, public NumberedDialogues<Story2> {
 public:
  static SwarmMissionState& mission() { return swarmMission(); }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void ChangeDialogueButton();
  // Dialogue `number` (1 to 4) as a new routine; any other number is a routine that does nothing.
  engine::Routine ShowDialogue(int number);

  ObjectRef SkelderSpawnPoint;    // where the mother is placed
  ObjectRef SkelderMotherPrefab;  // the mother's template

 private:
  void showCounter();
  void crashCamera();
  void completionTest();
  void clickOnCharacter();
};

}  // namespace game
