#include "app/input_commands.h"
#include "app/media_fields.h"
#include "app/play/player_commands.h"
#include "app/script_runner.h"

namespace app {

// Each platform service adds its own commands and fields here, one call each.
void installScriptExtensions(ScriptRunner& runner) {
  installInputCommands(runner);
  installMediaFields(runner);
  installPlayerCommands(runner);
}

}  // namespace app
