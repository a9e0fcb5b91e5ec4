#include <array>

#include "game/consoles/console_row.h"

namespace game {

namespace {
constexpr float kTitleFirstWait = 2.0f;
constexpr float kTitleCharWait = 0.5f;
constexpr float kTitleHold = 10.0f;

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

// clang-format off
constexpr std::array<ConsoleRow, kConsoles.size()> kRows = {{
    {"ManageWayringVelmorCave", World::Cave, "11-14-6-22-27-19-35", {-40.0f, -90.0f}, true, &kFirstFamily},
    {"ManageWayringVelmorDesert", World::Desert, "13-28-8-11-36-24-35", {90.0f, 270.0f}, true, &kFirstFamily},
    {"ManageWayringVelmorEgypt", World::HomeWorld, "26-30-21-6-28-23-35", {90.0f, 270.0f}, false, &kFirstFamily},
    {"ManageWayringVelmorForest", World::Forest, "36-17-11-27-31-22-35", {-107.0f, -90.0f}, true, &kFirstFamily},
}};
// clang-format on

std::array<ConsoleState, kConsoles.size()>& states() {
  static std::array<ConsoleState, kConsoles.size()> all;
  return all;
}
}  // namespace

const ConsoleRules& firstFamilyRules() {
  return kFirstFamily;
}

const ConsoleRow& consoleRow(Console console) {
  return kRows[static_cast<std::size_t>(console)];
}

ConsoleState& consoleState(Console console) {
  return states()[static_cast<std::size_t>(console)];
}

void resetConsoleStates() {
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
    case PlanetEntry::Earth:
      break;
  }
  return c.planetEarth;
}

}  // namespace game
