#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "game/consoles/console_state.h"
#include "game/core/world_table.h"

namespace game {

// One tab title as its typing routine plays it: the whole title in the ancient script, a wait, then one
// character a step into the plain script, then a hold before the routine ends. Seconds.
struct TitleScript {
  std::string_view title;
  float firstWait = 0.0f;     // after the whole title shows in the ancient script
  float charWait = 0.0f;      // after each character moves
  float lastCharWait = 0.0f;  // after the last character moves
  float hold = 0.0f;          // after that
};

// How a console family writes a glyph into the address.
enum class AddressForm {
  Joined,        // "-" between the numbers: "11-14-6"
  EachFollowed,  // every number followed by "-": "11-14-6-"
};

// What the activation routine's reset checks look at.
enum class ResetCheck {
  FlagAtCheck,         // the reset flag as it stands at the check
  AnyResetSinceStart,  // any dial reset since the routine began, even one whose spin-out is over
};

// The rules one family of consoles shares; the other family differs in these fields only.
struct ConsoleRules {
  AddressForm addressForm = AddressForm::Joined;
  bool pressedFlagsClearedAtLoad = true;
  // The closing's last step puts the idle horizon back and takes the loop sound out of hearing.
  bool closingEndSilencesLoop = true;
  ResetCheck activationResetCheck = ResetCheck::AnyResetSinceStart;
  std::array<TitleScript, kConsoleTabs> titles{};
};

// The consoles of the first family.
enum class Console { Cave, Desert, Egypt, Forest };
inline constexpr std::array<Console, 4> kConsoles = {Console::Cave, Console::Desert, Console::Egypt,
                                                     Console::Forest};

// One console: its class and world, the address it refuses as its own, the fixed second and third
// angles it gives the turning gate model (degrees), whether its planet list logs a line every frame.
struct ConsoleRow {
  std::string_view className;
  World world;
  std::string_view ownAddress;
  engine::Vec2 tilt;
  bool logsPlanetLave = true;
  const ConsoleRules* rules = nullptr;
};

const ConsoleRules& firstFamilyRules();
const ConsoleRow& consoleRow(Console console);
// The state of each console class, for the whole program.
ConsoleState& consoleState(Console console);
// Every console's state back to a fresh program's values (tests).
void resetConsoleStates();

}  // namespace game
