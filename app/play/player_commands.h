#pragma once

namespace app {

class ScriptRunner;

// Scenario commands that play as a player would, by his inputs alone, so that a script does not hang on
// the exact frame a soldier stands on or the exact time a walk takes. Each runs frames until it is done:
//   turn NAME             drags a finger across the free part of the screen until the main camera looks
//                         at the named object; in a ship the drag pushes the reticle that steers it round
//   walk NAME METRES [S]  holds W (in a ship: the throttle, steering by the drag) and keeps turning
//                         toward the object until the main camera is within METRES of it, measured level,
//                         or the scene changes; it fails after S seconds (60 unless given)
//   fire NAME S           turns toward the nearest of the objects of that name still standing and holds
//                         the fire button (in a ship: Space) while it is in the sights, until it is down
//                         or S seconds have passed
// and `print view NAME`, which says whether the main camera sees the object: in view, on screen and not
// hidden behind something. The player knows the game through its contracts (game/core/scene_contract.h):
// whether an enemy is down, and what the weapon he aims shows of itself.
void installPlayerCommands(ScriptRunner& runner);

}  // namespace app
