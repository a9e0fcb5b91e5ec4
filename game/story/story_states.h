#pragma once

namespace game {

// The wave mission's and the swarm's states, the player's hit points and the soldiers' shared fields back to
// a fresh program's values (tests).
void resetStoryStates();

}  // namespace game
