#pragma once

namespace app {

class ScriptRunner;

// Scenario commands that drive the pointer, keys, axes and UI buttons, and the ` text="..."` field of
// `print object`. A command sets up input for the next frame the script runs:
//   tap NAME          the primary pointer goes down on the named object's projected position through
//                     the main camera, and comes up in the frame after
//   press X Y         the pointer moves to (X, Y) pixels, y up, and its primary button goes down
//   release           the primary button comes up
//   key NAME down|up  a key by its name ("Space", "W", "Escape", ...)
//   axis NAME VALUE   a named axis is driven to VALUE until the next `axis` line for it
//   click NAME        the named UI button is clicked, as a pointer click on it would
void installInputCommands(ScriptRunner& runner);

}  // namespace app
