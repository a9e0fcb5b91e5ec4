#pragma once

#include "game/gate/world_gate_state.h"

namespace game {

// What the snow world's mission and its swarm machines share: the machines alive, their sounds and the
// counter panel. It lives as long as the program; the mission's start step sets the counters to 0 at
// every load of the snow world, since the machines of an earlier visit went with their scene.
struct SwarmMissionState {
  SoundRef SkelderComing;  // the swarm's approach
  SoundRef SkelderRun;     // the units' running; the units start it, the mission stops it
  SoundRef SkelderDeath;
  int SkelderNumber = 0;        // units alive
  int MotherSkelderNumber = 0;  // mothers alive
  ButtonRef WaveButton;         // the counter panel
  TextRef WaveNumberText;
};

SwarmMissionState& swarmMission();

}  // namespace game
