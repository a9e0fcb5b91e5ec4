#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace app {

class ScriptRunner;

// Scenario commands that drive the pointer, keys, axes and UI buttons, and the ` text="..."` field of
// `print object`. A command sets up input for the next frame the script runs:
//   tap NAME          the primary pointer goes down where a finger would touch the named object (a UI
//                     element's drawn centre, anything else its place seen through the main camera), and
//                     comes up in the frame after; the next frame prints which UI element took the press
//                     (`tap NAME: the press went to "ELEMENT"`) or that it went to the world
//   press X Y         the pointer moves to (X, Y) pixels, y up, and its primary button goes down
//   release           the primary button comes up
//   key NAME down|up  a key by its name ("Space", "W", "Escape", ...)
//   axis NAME VALUE   a named axis is driven to VALUE until the next `axis` line for it
//   click NAME        the named UI button's click handlers run, with no pointer: a handler called
//                     directly (a player touches buttons with `tap`)
void installInputCommands(ScriptRunner& runner);

// Where a finger touching the object lands, in screen pixels, y up: a UI element on the screen at the
// middle of its drawn rectangle, anything else where the main camera sees its place. Nothing, with the
// reason in `problem`, for an element off the screen or an object behind the camera or with none.
std::optional<engine::Vec2> tapPoint(const engine::SceneObject& object, std::string& problem);

}  // namespace app
