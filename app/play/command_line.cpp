/*
 * Checks and splits command lines whose name may hold spaces, so the numbers are counted from the
 * end. fire and remove dereference the parsed last word untested, so needsNameAndNumbers must pass
 * first.
 */
#include <fmt/format.h>

#include "app/options.h"
#include "app/play/commands.h"
#include "app/script_runner.h"
#include "engine/core/quoted.h"

namespace app::play {

std::string nameAfter(const ScriptLine& line, std::size_t skip, std::size_t keep) {
  std::string name;
  // Adding `keep` on the left avoids unsigned wrap when the line has fewer words: the name is then
  // empty.
  for (std::size_t i = skip; i + keep < line.args.size(); ++i)
    name += (name.empty() ? "" : " ") + line.args[i];
  return name;
}

std::string needsNameAndNumbers(const ScriptLine& line, std::size_t numbers, std::size_t optional,
                                const char* shape) {
  const std::size_t least = numbers + 1;
  if (line.args.size() < least) return fmt::format("{} takes {}", line.command, shape);
  std::size_t given = 0;
  // Stops at index 1, as the first word is always name: "Raider 2 5" with one number reads only 5.
  for (std::size_t i = line.args.size(); i-- > 1 && given < numbers + optional;) {
    if (!parseReal(line.args[i], 0.0f, kMaxCommandSeconds)) break;
    ++given;
  }
  if (given < numbers) {
    return fmt::format("{}: not a number from 0 to {}: {}", line.command, kMaxCommandSeconds,
                       engine::quoted(line.args.back()));
  }
  return {};
}

}  // namespace app::play
