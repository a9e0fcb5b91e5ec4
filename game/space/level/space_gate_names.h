#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/picture_paths.h"
#include "game/gate/world_extras.h"

// The names and resource paths the space gate looks up, exactly as the level and its resources name
// them; the level's scene kit builds its placeholder gate from the same tables.
namespace game::space_gate_names {

inline constexpr int kGlyphs = SpaceLevelExtras::kGlyphs;
inline constexpr int kChevronPairs = SpaceLevelExtras::kChevronPairs;

inline constexpr std::string_view kGate = "Corvane_WayringV2";
inline constexpr std::string_view kHorizon = "Cylinder";
inline constexpr std::string_view kBurstFront = "Vortex0";
inline constexpr std::string_view kBurstBack = "Vortex1";
inline constexpr std::string_view kBlueLight = "BleuLight";
inline constexpr std::string_view kPlayerVehicle = "PlayerVehicle";
inline constexpr std::string_view kFirstCapitalShip = "CapitalShip_Enemy";
inline constexpr std::string_view kReinforcement1 = "EnemyCapitalShip (1)";
inline constexpr std::string_view kReinforcement2 = "EnemyCapitalShip (2)";
// The objects whose radar entries the reinforcements switch on.
inline constexpr std::string_view kReinforcementRadar1 = "CapitalShip_Enemy1";
inline constexpr std::string_view kReinforcementRadar2 = "CapitalShip_Enemy2";
inline constexpr std::string_view kAutoDialButton = "AutoDialButton";
inline constexpr std::string_view kObjectifTitle = "ObjectifTitle";
inline constexpr std::string_view kObjectifText = "ObjectifText";
inline constexpr std::string_view kObjectifBanner = "Style 2";

// Sound objects: the opening sound's object is "OpenGate"; every other one is named as its field.
inline constexpr std::string_view kOpenGate = "OpenGate";
inline constexpr std::string_view kCloseGate = "CloseGate";
inline constexpr std::string_view kVortexLoop = "VortexLoop";
inline constexpr std::string_view kBruitTraversee = "BruitTraversee";
inline constexpr std::string_view kChevronMerovan = "ChevronMerovan";
inline constexpr std::string_view kGlimskiffcloak2 = "glimskiffcloak2";
inline constexpr std::string_view kSkarvelLoop = "SkarvelLoop";
inline constexpr std::string_view kMusic1 = "Music1";
inline constexpr std::string_view kMusic2 = "Music2";
inline constexpr std::string_view kMusic3 = "Music3";
inline constexpr std::string_view kHyperWindow = "HyperWindow";
inline constexpr std::array<std::string_view, 11> kSounds = {
    kOpenGate,    kCloseGate, kVortexLoop, kBruitTraversee, kChevronMerovan, kGlimskiffcloak2,
    kSkarvelLoop, kMusic1,    kMusic2,     kMusic3,         kHyperWindow};

// Glyph n's mesh at [n] ([0] unused).
inline constexpr std::array<std::string_view, kGlyphs + 1> kGlyphMeshes = {
    "",       "Mesh39", "Mesh37", "Mesh35", "Mesh34", "Mesh38", "Mesh36", "Mesh54", "Mesh55", "Mesh49",
    "Mesh51", "Mesh52", "Mesh50", "Mesh56", "Mesh57", "Mesh53", "Mesh48", "Mesh46", "Mesh44", "Mesh47",
    "Mesh41", "Mesh42", "Mesh43", "Mesh45", "Mesh40", "Mesh28", "Mesh24", "Mesh23", "Mesh22", "Mesh25",
    "Mesh26", "Mesh27", "Mesh33", "Mesh32", "Mesh30", "Mesh29", "Mesh31"};

inline constexpr std::string_view kAuto26 = "Materials\\_auto_26";
inline constexpr std::string_view kWhite = "Materials\\Other\\WhiteUnlit";
inline constexpr std::string_view kNormal = "Materials\\Other\\Yem-Metal_glyphs";
inline constexpr std::string_view kOuvert = pictures::kLit;
inline constexpr std::string_view kFerme = pictures::kDim;

// The numbered names and paths, spelt out once.
struct Numbered {
  std::array<std::array<std::string, 2>, kChevronPairs> chevron;  // Chevron<k>1, Chevron<k>2
  std::array<std::string, SpaceLevelExtras::kOpeningFrames> opening;
  std::array<std::string, SpaceLevelExtras::kClosingFrames> closing;
  std::array<std::string, SpaceLevelExtras::kHorizonFrames + 1> horizon;  // [0] unused
};
const Numbered& numbered();

}  // namespace game::space_gate_names
