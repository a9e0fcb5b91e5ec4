#pragma once

#include <string_view>

#include "game/gate/world_gate_state.h"

namespace game {

// The objectives banner of a gate world: `text` under the title "Objectif", shown and faded in from the
// start of its fade; and told to hide again (its fade-out is the banner's own).
void showObjective(StoryPart& story, std::string_view text);
void hideObjective(StoryPart& story);

}  // namespace game
