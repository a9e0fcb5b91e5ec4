#include "app/play/player_commands.h"

#include "app/play/commands.h"
#include "app/script_runner.h"

namespace app {

namespace {
// The commands as rows: a new one is a file of its own in app/play/ (its action playing through
// Hands) and a row here.
struct PlayerCommand {
  const char* name;
  ScriptRunner::Check check;
  ScriptRunner::Action action;
};
}  // namespace

void installPlayerCommands(ScriptRunner& runner) {
  const PlayerCommand commands[] = {
      {"turn",
       [](const ScriptLine& l) { return l.args.empty() ? std::string("turn takes NAME") : std::string(); },
       play::turn},
      {"walk",
       [](const ScriptLine& l) { return play::needsNameAndNumbers(l, 1, 1, "NAME METRES [SECONDS]"); },
       play::walk},
      {"fire", [](const ScriptLine& l) { return play::needsNameAndNumbers(l, 1, 0, "NAME SECONDS"); },
       play::fire},
      {"remove",
       [](const ScriptLine& l) {
         if (l.args.size() < 2 || l.args.back().find('.') != std::string::npos)
           return std::string("remove takes NAME COUNT");
         return play::needsNameAndNumbers(l, 1, 0, "NAME COUNT");
       },
       play::remove},
  };
  for (const PlayerCommand& command : commands)
    runner.addCommand(command.name, command.check, command.action);
  runner.addPrintForm("view", play::printView);
}

}  // namespace app
