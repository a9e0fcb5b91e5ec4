#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/consoles/console_state.h"
#include "game/core/world_table.h"

// The names and resource paths a second-style console looks up, exactly as its scenes and resources
// name them; the scene kit builds its placeholder console from the same tables.
namespace game::console_names {

inline constexpr std::string_view kGlyphButtonPrefix = "Glyphe";
inline constexpr std::string_view kWhite = "Materials\\Other\\WhiteUnlit";
inline constexpr std::string_view kNormal = "Materials\\Other\\Yem-Metal_glyphs";
inline constexpr std::string_view kHorizon = "CylinderVelmor";
inline constexpr std::string_view kBurst = "VortexVelmor0";
inline constexpr std::string_view kGateModel = "Corvane_Wayring";
inline constexpr std::array<std::string_view, kConsoleTabs + 1> kTabButtons = {
    "", "TessanButton1", "TessanButton2", "TessanButton3"};
inline constexpr std::string_view kResetButton = "TessanButtonReset";
inline constexpr std::string_view kQuitButton = "TessanButtonQuit";
inline constexpr std::string_view kPersoButton = "TessanButtonPerso";
inline constexpr std::array<std::string_view, kConsoleTabs + 1> kPlainTitles = {"", "TextVelmor",
                                                                                "TextVelmor2", "TextVelmor3"};
inline constexpr std::array<std::string_view, kConsoleTabs + 1> kAncientTitles = {
    "", "TextVelmorAncien", "TextVelmorAncien2", "TextVelmorAncien3"};
inline constexpr std::string_view kTab1Panel = "ScroolViewCommand1";
inline constexpr std::string_view kTab2Panel = "ScroolViewCommand2";
inline constexpr std::string_view kTab3Panel = "PanelSelectGateVelmor";

// The planet buttons in list order, with the world each dials.
struct PlanetButton {
  std::string_view object;
  World world;
};
inline constexpr std::array<PlanetButton, kConsolePlanetButtons> kPlanetButtonRows = {{
    {"PanelEgypPlanet", World::HomeWorld},
    {"PanelForestPlanet", World::Forest},
    {"PanelVolcanoPlanet", World::Lava},
    {"PanelSnowPlanet", World::Snow},
    {"PanelCavePlanet", World::Cave},
    {"PanelDesertPlanet", World::Desert},
    {"PanelHuntPlanet", World::Hunt},
    {"PanelEarthPlanet", World::HomeBase},
}};

// The undiscoverable entries of the planet list, in PlanetEntry order: the display shown once the world
// is found, the label that says it is not, and the scene whose visit finds it.
struct PlanetListEntry {
  std::string_view display;
  std::string_view label;
};
inline constexpr std::array<PlanetListEntry, kPlanetEntries> kPlanetListRows = {{
    {"VolcanoDiscover", "VolcanoNotDiscoverText"},
    {"SnowDiscover", "SnowNotDiscoverText"},
    {"CaveDiscover", "CaveNotDiscoverText"},
    {"DesertDiscover", "DesertNotDiscoverText"},
    {"HuntDiscover", "HuntNotDiscoverText"},
    {"EarthDiscover", "EarthNotDiscoverText"},
}};
inline constexpr std::string_view kEarthTitle = "EarthText";
inline constexpr std::string_view kUnknownAddress = "Unknow Adress";
inline constexpr std::string_view kUnknownPlanet = "Unknow Planet";
inline constexpr std::string_view kEarthPlanet = "Earth Planet";
// The scene the console's discovery takes for the home base: no world of the game has it, so a console
// never marks the home base itself.
inline constexpr std::string_view kEarthDiscoveryScene = "Demoscene - Copie";

inline constexpr std::array<std::string_view, 7> kSounds = {
    "PressConsole1",          "PressConsole2",  "Velmor_Gate_Step1", "Velmor_Gate_Step2",
    "Velmor_Gate_RotateLoop", "VelmorGateFail", "VelmorChevron"};

// Names built once: sprites, chevron lights, ring symbols and sequence materials by number.
struct Numbered {
  std::array<std::string, kConsoleGlyphs + 1> glyphButton, litSprite, unlitSprite, ringSymbol;
  std::array<std::array<std::string, 2>, kChevronLightPairs> chevron;
  std::array<std::string, kOpeningMaterials + 1> opening;
  std::array<std::string, kRippleMaterials + 1> ripple;
  std::array<std::string, kClosingMaterials + 1> closing;
};
const Numbered& numbered();

}  // namespace game::console_names
