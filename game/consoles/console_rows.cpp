/*
 * Holds the fixed settings that tell the consoles apart and the state each console class keeps for
 * the whole program. The first family's rules are written out, and the second family's are built
 * at compile time from a copy of them. Each console row points at one of these rule sets and adds
 * its own world, address, tilt and policies. Rows and states are both indexed by the Console
 * value, so the row order must follow that enum.
 */
#include <array>

#include "game/consoles/console_row.h"

namespace game {

namespace {
constexpr float kTitleFirstWait = 2.0f;
constexpr float kTitleCharWait = 0.5f;
constexpr float kTitleHold = 10.0f;

// With these times the 40-character first title runs 2 + 40 * 0.5 + 10 = 32 seconds. The second
// family starts from this copy, so a change here reaches it too unless secondFamily overrides the
// field.
constexpr ConsoleRules kFirstFamily{
    .addressForm = AddressForm::Joined,
    .pressedFlagsClearedAtLoad = true,
    .closingEndSilencesLoop = true,
    .activationResetCheck = ResetCheck::AnyResetSinceStart,
    .titles = {{
        {"Select 7 Symbols to activate the Wayring", kTitleFirstWait, kTitleCharWait, kTitleCharWait,
         kTitleHold},
        {"Select a planet to dial", kTitleFirstWait, kTitleCharWait, kTitleCharWait, kTitleHold},
        // The third title holds on its last character instead of after it.
        {"Select a TV Show Gate", kTitleFirstWait, kTitleCharWait, kTitleHold, 0.0f},
    }},
};

// The second family's titles stumble as they type: the characters shown per step, and the ancient line's
// cut, which runs ahead of the plain line in places.
constexpr std::uint8_t kSymbolsSteps[] = {1,  2,  3,  4,  5,  6,  6,  8,  8,  10, 11, 12, 11, 12, 13,
                                          14, 15, 16, 16, 18, 19, 21, 22, 23, 24, 23, 24, 25, 26, 27,
                                          28, 28, 30, 31, 32, 32, 34, 35, 34, 35, 36, 37, 38, 39, 40};
// Entries may not exceed the title's 23 characters, because ShowText subtracts them from its
// length. A drop from 10 to 8 takes letters back: "Select a p" becomes "Select a".
constexpr std::uint8_t kPlanetSteps[] = {1,  2,  3,  4,  5,  6,  6,  8,  8,  10, 8,  10, 11, 12,
                                         13, 14, 15, 15, 17, 18, 18, 20, 18, 20, 21, 22, 23};
// Needs an entry for every plain step, since ShowText reads both tables at the same index. Only
// step 7 differs, 8 against 6: the plain line shows "Select" while the ancient line already starts
// at "planet".
constexpr std::uint8_t kPlanetAncientSteps[] = {1,  2,  3,  4,  5,  6,  8,  8,  8,  10, 8,  10, 11, 12,
                                                13, 14, 15, 15, 17, 18, 18, 20, 18, 20, 21, 22, 23};
// Stops at 20 of the title's 21 characters; the last one appears when ShowText writes the whole
// title for the hold.
constexpr std::uint8_t kGateSteps[] = {1, 2, 3, 4, 5, 6, 6, 6, 8, 10, 11, 11, 13, 14, 15, 16, 16, 18, 19, 20};
constexpr std::uint8_t kGateAncientSteps[] = {1,  2,  3,  4,  5,  6,  6,  8,  10, 11,
                                              11, 13, 14, 15, 16, 16, 18, 19, 20, 21};
// At step 23 the table gives 22, so the ancient rest "tivate the Wayring" follows 21 spaces
// instead of 22.
constexpr int kSymbolsAncientShortFrom = 23;

// The second family differs from the first in these points only.
constexpr ConsoleRules secondFamily() {
  ConsoleRules r = kFirstFamily;
  r.addressForm = AddressForm::EachFollowed;
  r.resetCheckedAtEveryStep = true;
  r.titles[0].plainSteps = kSymbolsSteps;
  r.titles[0].ancientSteps = kSymbolsSteps;
  r.titles[0].ancientShortFrom = kSymbolsAncientShortFrom;
  r.titles[1].plainSteps = kPlanetSteps;
  r.titles[1].ancientSteps = kPlanetAncientSteps;
  r.titles[2].plainSteps = kGateSteps;
  r.titles[2].ancientSteps = kGateAncientSteps;
  // Its third title holds after its last step, as the others do.
  r.titles[2].lastCharWait = kTitleCharWait;
  r.titles[2].hold = kTitleHold;
  return r;
}
constexpr ConsoleRules kSecondFamily = secondFamily();

// The home base's console, beside its iris and air blasts.
constexpr GlyphButtonPolicy kHomeBaseButtons{.binding = GlyphButtonPolicy::Binding::FromFrameStep,
                                             .unlitAtCreation = false};
constexpr LookupPolicy kHomeBaseLookups{.horizon = LookupPolicy::Horizon::AtStart};
constexpr ConsoleGatePolicy kHomeBaseGate{.greyLightAtStart = 2.0f, .airBlasts = true, .irisHoldsBack = true};

// clang-format off
constexpr std::array<ConsoleRow, kConsoles.size()> kRows = {{
    {"ManageWayringVelmorCave", World::Cave, "11-14-6-22-27-19-35", {-40.0f, -90.0f}, true, &kFirstFamily},
    {"ManageWayringVelmorDesert", World::Desert, "13-28-8-11-36-24-35", {90.0f, 270.0f}, true, &kFirstFamily},
    {"ManageWayringVelmorEgypt", World::HomeWorld, "26-30-21-6-28-23-35", {90.0f, 270.0f}, false, &kFirstFamily},
    {"ManageWayringVelmorForest", World::Forest, "36-17-11-27-31-22-35", {-107.0f, -90.0f}, true, &kFirstFamily},
    {"ManageWayringVelmorHunt", World::Hunt, "32-20-11-5-10-27-35", {7.0f, -90.0f}, true, &kSecondFamily},
    {"ManageWayringVelmorLave", World::Lava, "10-5-25-16-34-9-35", {-44.5f, 270.0f}, true, &kSecondFamily},
    {"ManageWayringVelmorSnow", World::Snow, "31-3-18-17-8-12-35", {59.0f, 270.0f}, true, &kSecondFamily},
    {"ManageWayringVelmorHaldor", World::HomeBase, "16-12-22-5-27-33-35", {-90.0f, 270.0f}, false, &kSecondFamily,
     kHomeBaseButtons, kHomeBaseLookups, kHomeBaseGate},
}};
// clang-format on

std::array<ConsoleState, kConsoles.size()>& states() {
  // Built on the first call, so it is ready even if other static initialization asks for it.
  static std::array<ConsoleState, kConsoles.size()> all;
  return all;
}
}  // namespace

const ConsoleRules& firstFamilyRules() {
  return kFirstFamily;
}

const ConsoleRules& secondFamilyRules() {
  return kSecondFamily;
}

const ConsoleRow& consoleRow(Console console) {
  return kRows[static_cast<std::size_t>(console)];
}

ConsoleState& consoleState(Console console) {
  return states()[static_cast<std::size_t>(console)];
}

void resetConsoleStates() {
  // Assigns into the existing elements, so references already handed out by consoleState stay
  // valid and see the fresh values.
  states().fill(ConsoleState{});
}

std::string& planetFlag(ConsoleState& c, PlanetEntry entry) {
  switch (entry) {
    case PlanetEntry::Volcano:
      return c.planetLave;
    case PlanetEntry::Snow:
      return c.planetSnow;
    case PlanetEntry::Cave:
      return c.planetCave;
    case PlanetEntry::Desert:
      return c.planetDesert;
    case PlanetEntry::Hunt:
      return c.planetHunt;
    // Leaves the switch so that the final return also covers a value outside the enum.
    case PlanetEntry::Earth:
      break;
  }
  return c.planetEarth;
}

}  // namespace game
