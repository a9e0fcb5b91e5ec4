#pragma once

#include "engine/scene/component.h"

namespace game {

// What the floors below the player know of the parkour runner's movement component (playerMovement):
// that an object carries one. A ground soldier's gun counts a hit on such an object as a hit on the
// player, whatever his tag or layer, without knowing the player's classes.
class PlayerMovementMark : public engine::Component {};

}  // namespace game
