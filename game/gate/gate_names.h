#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/gate/world_gate_state.h"

// The names the first-style gates look up, exactly as their scenes name the objects, and the paths of
// the materials they load; the scene kit and the world builders build the placeholders from the same
// names.
namespace game::gate_names {

// The cameras and the player.
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kSecondCamera = "SecondCamera";  // the console's close-up
inline constexpr std::string_view kThridCamera = "ThridCamera";
inline constexpr std::string_view kFollowCamera = "FollowCamera";
inline constexpr std::string_view kPlayer = "RigidBodyFPSController";
inline constexpr std::string_view kViewPivot = "ViewPivot";

// The console beyond its numbered keys.
inline constexpr std::string_view kCentreKey = "Center";
inline constexpr std::string_view kCentreLight = "LightCenterKelpad";

// The gate.
inline constexpr std::string_view kRing = "Ring.001";
inline constexpr std::string_view kHorizon = "Cylinder";
inline constexpr std::string_view kBurst = "Vortex0";
inline constexpr std::string_view kSecondBurst = "Vortex1";  // only in gates that have one
inline constexpr std::string_view kBlueLight = "BlueLight";  // the horizon's light in the first style
inline constexpr std::string_view kGreyLight = "GreyLight";  // and in the second
// The horizon's material at rest, and the home base's.
inline constexpr std::string_view kIdleHorizon = "Materials\\Other\\Water4Advanced";
inline constexpr std::string_view kClearHorizon = "Materials\\Other\\Transparent";

// Sound objects, each named as the sound it plays.
inline constexpr std::string_view kStartRotate = "StartRotate";
inline constexpr std::string_view kGateRotate = "GateRotate";
inline constexpr std::string_view kLockChevron = "LockChevron";
inline constexpr std::string_view kKelpadFail = "KelpadFail";
inline constexpr std::string_view kOpenGate = "OpenGate";
inline constexpr std::string_view kCloseGate = "CloseGate";
inline constexpr std::string_view kVortexLoop = "VortexLoop";
inline constexpr std::string_view kBruitTraversee = "BruitTraversee";
inline constexpr std::string_view kMusic1 = "Music1";
inline constexpr std::string_view kMusic2 = "Music2";
inline constexpr std::string_view kMusic3 = "Music3";
inline constexpr std::string_view kMusic4 = "Music4";
inline constexpr std::string_view kMusic5 = "Music5";
inline constexpr std::string_view kMusic7 = "Music7";
inline constexpr std::string_view kSkarvelStartUp = "SkarvelStartUp";
inline constexpr std::string_view kSkarvelDoors = "SkarvelDoors";
inline constexpr std::string_view kRingTransporter = "ring_transporter";
inline constexpr std::string_view kGlimskiffcloak2 = "glimskiffcloak2";

// The options panel, its pages and its buttons, and the gate HUD's buttons.
inline constexpr std::string_view kOptions = "Options";
inline constexpr std::string_view kOrvelOption = "OrvelOption";    // the first style's page
inline constexpr std::string_view kTessanOption = "TessanOption";  // the second style's page
inline constexpr std::string_view kTutorial = "Tutorial";
inline constexpr std::string_view kOptionsButton = "Reglages";
inline constexpr std::string_view kCameraButton = "Oeil";
inline constexpr std::string_view kQuit = "Quit";
inline constexpr std::string_view kQuit2 = "Quit2";
inline constexpr std::string_view kResetPosition = "ButtonResetPosition";
inline constexpr std::string_view kPageLeft = "FlecheGauche";
inline constexpr std::string_view kPageRight = "FlecheDroite";
inline constexpr std::string_view kQuitTutorial = "QuitTuto";
inline constexpr std::string_view kTutorialPageRight = "FlecheDroiteTuto";

// The address book: each world's entry, and the label that stands in its place while the world is
// unknown (the home world and the forest are always known).
inline constexpr std::string_view kSandSymbole = "SandSymbole";
inline constexpr std::string_view kForestSymbole = "ForestSymbole";
inline constexpr std::string_view kVolcanoSymbole = "VolcanoSymbole";
inline constexpr std::string_view kIceSymbole = "IceSymbole";
inline constexpr std::string_view kCaveSymbole = "CaveSymbole";
inline constexpr std::string_view kHuntSymbole = "HuntSymbole";
inline constexpr std::string_view kDesertSymbole = "DesertSymbole";
inline constexpr std::string_view kEarthSymbole = "EarthSymbole";
inline constexpr std::string_view kUnknowVolcano = "UnknowVolcano";
inline constexpr std::string_view kUnknowIce = "UnknowIce";
inline constexpr std::string_view kUnknowCave = "UnknowCave";
inline constexpr std::string_view kUnknowHunt = "UnknowHunt";
inline constexpr std::string_view kUnknowDesert = "UnknowDesert";
inline constexpr std::string_view kUnknowEarth = "UnknowEarth";
// The home base's title in the book: the home world's label, and every other world's.
inline constexpr std::string_view kEarthPlanetName = "EarthPlanetName";
inline constexpr std::string_view kEarthText = "EarthText";
// The texts the book shows.
inline constexpr std::string_view kUnknownAddress = "Unknow Adress";
inline constexpr std::string_view kUnknownPlanet = "Unknow Planet";
inline constexpr std::string_view kEarthPlanet = "Earth Planet";

// The banners and the story's objects.
inline constexpr std::string_view kObjectifBanner = "Style 2";
inline constexpr std::string_view kObjectifTitle = "ObjectifTitle";
inline constexpr std::string_view kObjectifText = "ObjectifText";
inline constexpr std::string_view kSuccessBanner = "Style 2 Success";
inline constexpr std::string_view kSuccessText = "SuccessText";
inline constexpr std::string_view kQuote = "Style";
inline constexpr std::string_view kDialogue = "Dialogue";
inline constexpr std::string_view kNewDialogue = "NewDialogue";
inline constexpr std::string_view kNewMirekDialogue = "NewMirekDialogue";
inline constexpr std::string_view kContinueDialogue = "ButtonContinueDialogue";
inline constexpr std::string_view kExclamationMark = "VerticalIconExclamationMark3D";
inline constexpr std::string_view kPyrmoth = "Pyrmoth";
// The gate ship of the home world: its seat and its door.
inline constexpr std::string_view kShipSeat = "PositionSiegeSkarvel";
inline constexpr std::string_view kShipDoor = "skarvelfbxv13";

// The snow world's mission.
inline constexpr std::string_view kQuenbyOk = "QuenbyOK";
inline constexpr std::string_view kQuenbyDialogue = "QuenbyDialogue";
inline constexpr std::string_view kCrashShip = "CrashShip";
inline constexpr std::string_view kDrevan = "Drevan";
inline constexpr std::string_view kDrevanSmoke = "Particle System";
inline constexpr std::string_view kDrevanFire = "fireFx";

// The home base.
inline constexpr std::string_view kIrisMesh = "Iris_Mesh (1)";
inline constexpr std::string_view kIrisButton = "Iris";
inline constexpr std::string_view kIrisOpen = "IrisOpen";
inline constexpr std::string_view kIrisClose = "IrisClose";
inline constexpr std::string_view kAlarm = "Alarm";
inline constexpr std::string_view kUlmariHologram = "UlmariHologram";
inline constexpr std::string_view kBacksoundhologram = "Backsoundhologram";
inline constexpr std::string_view kZorvath = "Zorvath";
inline constexpr std::string_view kZorvathHologram = "Weeper DEMO";
inline constexpr std::string_view kZorvathHologramTwin = "Weeper DEMO (1)";
inline constexpr std::string_view kGroundParticles = "Weeper Ground Particles";
inline constexpr std::string_view kHomeBaseCanvas = "Canvas";
inline constexpr std::string_view kPanel1 = "Panel1";  // on the first style's page
inline constexpr std::string_view kPanel2 = "Panel2";  // the address book
inline constexpr std::string_view kImagePortrait = "ImagePortrait";
inline constexpr std::string_view kCalloryDialogue = "CalloryDialogue";  // the label the story types into
inline constexpr int kAirGates = 4;

// The numbered names and paths, spelt out once.
struct Numbered {
  // Key n ([0] unused): the key "n", its press pad "nP" and its lit twin "nOpen".
  std::array<std::string, kGlyphKeys + 1> key, pad, lit;
  std::array<std::string, kFullDial + 1> press;          // Press1 .. Press7
  std::array<std::string, kFullDial + 1> chevronLocked;  // the home base's Chevron1Locked .. Chevron7Locked
  std::array<std::string, kChevronPairs> lamp;           // a light-chevron gate's Lamp.112 .. Lamp.712
  std::array<std::string, kAirGates + 1> airGate;        // the home base's AirGate1 .. AirGate4
  std::array<std::string, kOpeningFrames> opening;
  std::array<std::string, kHorizonFrames + 1> horizon;  // [0] unused
  std::array<std::string, kClosingFrames> closing;
};
const Numbered& numbered();

}  // namespace game::gate_names
