#pragma once

#include "game/gate/gate_states.h"
#include "game/story/story_states.h"
#include "game/worlds/snow/swarm_mission_state.h"
#include "game/worlds/standalone/manage_wayring2.h"

namespace game::testing {

// The worlds' class-wide state as a fresh program finds it: the gate managers', the stories', the swarm
// mission's and the older gate's. A test that starts the game in-process starts here, whatever the tests
// before it left.
inline void resetClassWideState() {
  resetGateStates();
  resetStoryStates();
  swarmMission() = SwarmMissionState{};
  ManageWayring2::state() = WorldGateState{};
}

}  // namespace game::testing
