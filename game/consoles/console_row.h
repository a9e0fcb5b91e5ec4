#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "game/consoles/console_state.h"
#include "game/core/world_table.h"

namespace game {

// One tab title as its typing routine plays it: the whole title in the ancient script, a wait, then one
// character a step into the plain script, then the whole title in the plain script and a hold before the
// routine ends. Seconds.
//
// A title with step tables types by them instead: at step k the plain script shows the title's first
// plainSteps[k - 1] characters, and the ancient script the rest of the title after ancientSteps[k - 1]
// characters, from the next character that is not a space, each character in its own column; from step
// ancientShortFrom on (1-based, 0 never) the ancient line has one leading space fewer.
struct TitleScript {
  std::string_view title;
  float firstWait = 0.0f;     // after the whole title shows in the ancient script
  float charWait = 0.0f;      // after each step
  float lastCharWait = 0.0f;  // after the last step
  float hold = 0.0f;          // after that
  std::span<const std::uint8_t> plainSteps{};
  std::span<const std::uint8_t> ancientSteps{};
  int ancientShortFrom = 0;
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
  // The activation routine looks for a reset at every step, not only at its symbol steps and hand-over.
  bool resetCheckedAtEveryStep = false;
  std::array<TitleScript, kConsoleTabs> titles{};
};

// The consoles of the first family, then those of the second.
enum class Console { Cave, Desert, Egypt, Forest, Hunt, Lave, Snow, Haldor };
inline constexpr std::array<Console, 8> kConsoles = {Console::Cave,   Console::Desert, Console::Egypt,
                                                     Console::Forest, Console::Hunt,   Console::Lave,
                                                     Console::Snow,   Console::Haldor};

// How a console's 36 glyph buttons come to life.
struct GlyphButtonPolicy {
  // Bound at the start step; or from the per-frame step, each button once as it is found, so that every
  // press dials once however long the scene runs.
  enum class Binding { AtStart, FromFrameStep };
  Binding binding = Binding::AtStart;
  // The creation step shows every button unlit; otherwise they keep the scene's pictures until the first
  // press or reset.
  bool unlitAtCreation = true;
};

// When a console finds its horizon and burst: again every frame, or once at the start step (its
// per-frame step then finds the third tab's panel and the titles again instead).
struct LookupPolicy {
  enum class Horizon { EveryFrame, AtStart };
  Horizon horizon = Horizon::EveryFrame;
};

// The gate beside a console.
struct ConsoleGatePolicy {
  std::optional<float> greyLightAtStart{};  // the start step's grey light, where a console sets it
  // The air streams round the gate exactly while it spins; a reset and the activation's start stop it.
  bool airBlasts = false;
  bool irisHoldsBack = false;  // an opening behind a closed or closing iris shows no burst
};

// One console: its class and world, the address it refuses as its own, the fixed second and third
// angles it gives the turning gate model (degrees), whether its planet list logs a line every frame, its
// family's rules, and where it differs from the others within its family, as policies.
struct ConsoleRow {
  std::string_view className;
  World world;
  std::string_view ownAddress;
  engine::Vec2 tilt;
  bool logsPlanetLave = true;
  const ConsoleRules* rules = nullptr;
  GlyphButtonPolicy buttons{};
  LookupPolicy lookups{};
  ConsoleGatePolicy gate{};
};

const ConsoleRules& firstFamilyRules();
const ConsoleRules& secondFamilyRules();
const ConsoleRow& consoleRow(Console console);
// The state of each console class, for the whole program.
ConsoleState& consoleState(Console console);
// Every console's state back to a fresh program's values (tests).
void resetConsoleStates();

}  // namespace game
