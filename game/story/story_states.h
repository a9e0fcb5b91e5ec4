#pragma once

namespace game {

// The wave mission's state, the player's hit points and the soldiers' shared fields back to
// a fresh program's values (tests).
void resetStoryStates();

}  // namespace game
