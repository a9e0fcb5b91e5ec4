#pragma once

#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace game {

// What a first-style gate world brings to the shared algorithm: its own address, the addresses Hard
// accepts, and the numbers of its places and movements. One row per world.
struct FirstStyleWorld {
  std::string_view scene;
  std::string_view ownAddress;
  std::span<const std::string_view> hardList;

  float ringStartAngle = 0.0f;           // ro2 at the start step
  engine::Vec3 arrivalPosition{0.0f};    // player placement after a trip through the gate
  engine::Vec3 arrivalEuler{0.0f};
  engine::Vec3 startPosition{0.0f};      // player placement otherwise
  engine::Vec3 startEuler{0.0f};
  engine::Vec3 resetPosition{0.0f};      // the position-reset button
  engine::Vec3 resetEuler{0.0f};

  // Walk-out of a player who came through the gate: pushed while inside this part of the map (bounds
  // inclusive on the player's local x and z; an infinite bound is no test).
  struct Zone {
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minZ = -std::numeric_limits<float>::infinity();
    float maxZ = std::numeric_limits<float>::infinity();
    constexpr bool contains(engine::Vec3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
  };
  Zone walkOutZone;
  engine::Vec3 walkOutStep{0.0f};

  // Where managers differ in the step itself.
  bool sharedSequenceCounter = false;   // one step counter for the opening, open and closing sequences
  int closingSoundSteps = 3;            // closing steps that play "CloseGate"
  bool silenceLoopDuringTravel = true;  // the horizon loop goes quiet while the travel video plays
  bool tutorialPage = true;             // the options slide also follows the tutorial's page
  int panelReturnMoves = 2;             // moves of 100 a frame back to the first options page
  bool seatProximity = true;            // the gate ship's seat test
  bool walkOutAfterLookups = false;     // the walk-out reads this frame's player, not the last frame's
  bool storyGatesKeys = true;           // keys stay shut while the story character's first step runs
  float burstGrowth = 0.06f;            // depth added to the burst a frame, not scaled by time
  float burstShrink = 0.05f;
  float openHorizonLight = 2.0f;        // the blue light while the horizon is open
  // The horizon loop's distances while the travel video plays, written maximum first.
  float travelLoopMax = 0.101f;
  float travelLoopMin = 0.1f;
  float ringYaw = -90.0f;               // the ring's fixed euler angles about y and z while it turns
  float ringRoll = -90.0f;
  std::string_view earthTitleLabel = "EarthPlanetName";  // the address book's home-base title
  bool logsClosingStep = false;         // a "VortexMat : n" line in every closing frame
};

// The local z of each key at rest; the lit twin waits exactly 100 units further back.
inline constexpr float kHiddenKeyDepth = 100.0f;
inline constexpr std::array<float, 39> kKeyDepths = {
    0.0f,       -0.5556961f, -0.4816938f, -0.4127164f, -0.3464033f, -0.294358f,  -0.2609111f, -0.2490874f,
    -0.2963461f, -0.3049079f, -0.367089f,  -0.4356635f, -0.5071858f, -0.5710754f, -0.607228f,  -0.6616111f,
    -0.6199395f, -0.6918558f, -0.6397156f, -0.5930037f, -0.621488f,  -0.5049548f, -0.3844153f, -0.2843017f,
    -0.1987294f, -0.1511038f, -0.1426039f, -0.1799541f, -0.2307661f, -0.3251304f, -0.4352916f, -0.5576831f,
    -0.6623895f, -0.7556751f, -0.8268884f, -0.8646401f, -0.8624493f, -0.7990321f, -0.740705f};

// The fourteen lamps of a lamp-chevron gate, pair by pair: pair k lights for glyph k + 1; and the lit and
// unlit lamp materials.
inline constexpr std::array<std::array<std::string_view, 2>, 7> kChevronLampNames = {{
    {"Lock_Light.002", "Lock_Light.013"},
    {"Lock_Light.003", "Lock_Light.014"},
    {"Lock_Light.004", "Lock_Light.015"},
    {"Lock_Light.008", "Lock_Light.012"},
    {"Lock_Light.007", "Lock_Light.011"},
    {"Lock_Light.006", "Lock_Light.010"},
    {"Lock_Light.005", "Lock_Light.009"},
}};
inline constexpr std::string_view kLitLampMaterial = "Materials\\Other\\Wayring_Lock_L2";
inline constexpr std::string_view kUnlitLampMaterial = "Materials\\Other\\Wayring_Lock_L_Red";

inline constexpr std::array<std::string_view, 6> kHomeWorldHardList = {
    "36171127312220", "385251634920", "313181781220", "11143522271920", "1328811362420", "3238115102720"};

inline constexpr FirstStyleWorld kHomeWorldGate{
    .scene = "Ancient_Egypt_U5",
    .ownAddress = "2630216282320",
    .hardList = kHomeWorldHardList,
    .ringStartAngle = 94.4f,
    .arrivalPosition = {34.0f, 14.0f, 76.0f},
    .arrivalEuler = {0.0f, -189.223f, 0.0f},
    .startPosition = {36.0f, -0.69f, -14.83792f},
    .startEuler = {0.0f, 2.576f, 0.0f},
    .resetPosition = {95.54f, 213.152f, 58.129f},
    .resetEuler = {0.0f, 2.576f, 0.0f},
    .walkOutZone = {.maxX = 97.45178f, .minZ = 150.8924f},
    .walkOutStep = {0.05f, 0.0f, -0.05f},
};

// The older standalone manager's gate: the home world's address and lists, one sequence counter, one
// closing sound, no tutorial page, no seat, and the player always placed at the reset point.
inline constexpr FirstStyleWorld kStandaloneGate = [] {
  FirstStyleWorld w = kHomeWorldGate;  // the home world's address, lists, ring and walk-out zone
  w.scene = "WayringStandalone";
  w.arrivalPosition = {97.0493f, 228.858f, 152.6338f};
  w.startPosition = w.resetPosition;  // the player always starts at the reset point
  w.startEuler = w.resetEuler;
  w.sharedSequenceCounter = true;
  w.closingSoundSteps = 1;
  w.silenceLoopDuringTravel = false;
  w.tutorialPage = false;
  w.panelReturnMoves = 1;
  w.seatProximity = false;
  return w;
}();

}  // namespace game
