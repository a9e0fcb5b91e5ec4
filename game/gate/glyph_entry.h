#pragma once

#include <string_view>

#include "game/gate/world_gate_state.h"

namespace game {

// Enters key `number` (1 to 38) exactly as a manual press does: the key counts as pressed, the address
// grows by its number, the key's two depths swap, and the manager gives the feedback on its next frame.
// Returns false (and changes nothing) for a key already in the dial or a number out of range.
bool enterGlyph(WorldGateState& gate, int number);

// The same writes without the checks, for a dialer that makes its own (the automatic dialers, the
// soldiers' dial zone): key 1 to 38.
void pressGlyph(WorldGateState& gate, int number);

// The gate ship's dial: key `number` counts as entered whatever its state and `written` is appended to
// the address; the console's keys do not move (the ship lights buttons of its own).
void enterShipGlyph(WorldGateState& gate, int number, std::string_view written);

}  // namespace game
