#pragma once

#include <array>
#include <string>

#include "game/gate/world_extras.h"
#include "game/gate/world_gate_state.h"

namespace game {

inline constexpr int kConsoleGlyphs = 36;
inline constexpr int kChevronLightPairs = 9;
inline constexpr int kConsoleTabs = 3;
inline constexpr int kConsolePlanetButtons = 8;
inline constexpr int kOpeningMaterials = 38;
inline constexpr int kRippleMaterials = 19;
inline constexpr int kClosingMaterials = 18;

// The planet-list entries that can be undiscovered, in the order the list is refreshed.
enum class PlanetEntry { Volcano, Snow, Cave, Desert, Hunt, Earth };
inline constexpr int kPlanetEntries = 6;

// What one second-style console keeps for the whole run, one per console class: its own dial (count,
// pressed flags, the address taken apart), the panel's buttons and labels, the gate's chevron lights and
// ring symbols, the horizon's materials, counters and burst, and its copies of six discovery flags.
// These hide the fields of the same names in the world's gate state: a console never counts with the
// first-style dial. Numbered things sit at their number ([0] unused); Chevron<k>1 and Chevron<k>2 at
// Chevron[k][0] and [1].
struct ConsoleState {
  int AdressCount = 0;
  std::array<bool, kConsoleGlyphs + 1> Touch{};
  std::array<std::string, kFullDial + 1> Adress{};

  std::array<ObjectRef, kConsoleGlyphs + 1> Glyphe{};
  std::array<SpriteRef, kConsoleGlyphs + 1> GlyphLit{}, GlyphUnlit{};  // Glyph<N>w, Glyph<N>b
  std::array<ButtonRef, kConsoleGlyphs + 1> BGlyph{};

  SoundRef PressConsole1, PressConsole2, Velmor_Gate_Step1, Velmor_Gate_Step2, Velmor_Gate_RotateLoop,
      VelmorGateFail, VelmorChevron;

  // Tab N's button, panel and two title labels at [N].
  std::array<ObjectRef, kConsoleTabs + 1> ImageButton{};
  std::array<ButtonRef, kConsoleTabs + 1> ButtonCommand{};
  std::array<ObjectRef, kConsoleTabs + 1> ImageLittleButton{};  // reset, quit, reset position
  std::array<ButtonRef, kConsoleTabs + 1> LittleButtonCommand{};
  ObjectRef ScroolViewCommand1, ScroolViewCommand2, PanelSelectGateVelmor;
  std::array<TextRef, kConsoleTabs + 1> TextVelmor{}, TextVelmorAncien{};

  std::array<ObjectRef, kConsolePlanetButtons> Dial{};  // DialEgyp .. DialEarth
  std::array<ButtonRef, kConsolePlanetButtons> ButtonDial{};
  std::array<ObjectRef, kPlanetEntries> Discover{};  // DiscoverVolcano .. DiscoverEarth
  std::array<TextRef, kPlanetEntries> NotDiscover{};
  TextRef NotDiscoverEarthTitle;
  std::string planetLave, planetSnow, planetCave, planetHunt, planetDesert, planetEarth;

  std::array<std::array<ObjectRef, 2>, kChevronLightPairs> Chevron{};
  std::array<ObjectRef, kConsoleGlyphs + 1> RGlyph{};
  MaterialRef White, Normal;
  std::array<MaterialRef, kOpeningMaterials + 1> OpeningVelmor{};
  std::array<MaterialRef, kRippleMaterials + 1> HorizonVelmor{};
  std::array<MaterialRef, kClosingMaterials + 1> ClosingVelmor{};
  RendererRef CylinderVelmor;
  ObjectRef VortexVelmor0;

  int VortexMat = 0;
  float delta = 0.0f;  // seconds
  float AuMax = 0.0f;  // seconds the burst has held full length
  float ro = 0.0f;     // degrees turned, a whole number from 0 to 360
  float ro2 = 0.0f;    // the gate model's first angle, degrees, never wrapped
};

// The discovery copy the console keeps for an entry.
std::string& planetFlag(ConsoleState& c, PlanetEntry entry);

}  // namespace game
