#pragma once

#include <string_view>

// Every stored key of the game and every flag-string family, in one place. Comparisons against these
// are exact and case-sensitive; the families are not interchangeable.
namespace game::keys {

inline constexpr std::string_view kAsReset = "AsReset";
inline constexpr std::string_view kLastPlanet = "LastPlanet";
inline constexpr std::string_view kDifficulty = "difficulty";
inline constexpr std::string_view kGateInPlace = "GateInPlace";
inline constexpr std::string_view kPlanetEgypt = "planetEgypt";
inline constexpr std::string_view kPlanetForest = "planetForest";
inline constexpr std::string_view kPlanetLave = "planetLave";
inline constexpr std::string_view kPlanetSnow = "planetSnow";
inline constexpr std::string_view kPlanetCave = "planetCave";
inline constexpr std::string_view kPlanetDesert = "planetDesert";
inline constexpr std::string_view kPlanetHunt = "planetHunt";
inline constexpr std::string_view kPlanetEarth = "planetEarth";
inline constexpr std::string_view kInvortex = "Invortex";
inline constexpr std::string_view kFromSkarvel = "FromSkarvel";
inline constexpr std::string_view kDansSkarvel = "DansSkarvel";
inline constexpr std::string_view kAlreadySkarvelStart = "AlreadySkarvelStart";
inline constexpr std::string_view kAlreadyTutorialShow = "AlreadyTutorialShow";
inline constexpr std::string_view kCloseTutorial = "CloseTutorial";
inline constexpr std::string_view kStoryMirekFinish = "StoryMirekFinish";
inline constexpr std::string_view kStoryQuenbyFinish = "StoryQuenbyFinish";
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kFindEgyptVexcore = "FindEgyptVexcore";
inline constexpr std::string_view kFindForestVexcore = "FindForestVexcore";
inline constexpr std::string_view kFindLaveVexcore = "FindLaveVexcore";
inline constexpr std::string_view kFindSnowVexcore = "FindSnowVexcore";
inline constexpr std::string_view kFindCaveVexcore = "FindCaveVexcore";
inline constexpr std::string_view kFindDesertVexcore = "FindDesertVexcore";
inline constexpr std::string_view kFindHuntVexcore = "FindHuntVexcore";
inline constexpr std::string_view kFindHaldorVexcore = "FindHaldorVexcore";
inline constexpr std::string_view kFindVexcore = "FindVexcore";  // integer
inline constexpr std::string_view kSuccess2Vexcore = "Success2Vexcore";
inline constexpr std::string_view kDansleVortex = "DansleVortex";
inline constexpr std::string_view kSkarvelDeath = "SkarvelDeath";
inline constexpr std::string_view kReallyInvisible = "ReallyInvisible";
inline constexpr std::string_view kNewWorldName = "NewWorldName";
inline constexpr std::string_view kNewTravel = "NewTravel";                        // integer
inline constexpr std::string_view kSelectedVehicleIndex = "SelectedVehicleIndex";  // integer
// Followed by the vehicle index in decimal.
inline constexpr std::string_view kVehicleModuleLoadoutPrefix = "VehicleModuleLoadout";
// The desktop's own, set in the gate worlds' pause menu: the sound's volume in percent and the look's
// speed in hundredths of a degree for each pixel of drag (integers).
inline constexpr std::string_view kDesktopVolume = "DesktopVolume";
inline constexpr std::string_view kDesktopLookSpeed = "DesktopLookSpeed";

}  // namespace game::keys

namespace game::flags {

// Tutorial, story and gate-ship flags, "DansleVortex", "SkarvelDeath", "ReallyInvisible", "FirstTime".
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";
// A bool in this family's words, as the log lines and keys write it.
constexpr std::string_view trueFalse(bool value) {
  return value ? kTrue : kFalse;
}
// "FirstTime" while the home base's intro story runs (never stored).
inline constexpr std::string_view kScenarioEnCours = "ScenarioEnCours";
// The planet keys and "Invortex".
inline constexpr std::string_view kLowerTrue = "true";
inline constexpr std::string_view kLowerFalse = "false";
// "AsReset".
inline constexpr std::string_view kVrai = "Vrai";
inline constexpr std::string_view kFaux = "Faux";
// The module keys.
inline constexpr std::string_view kFind = "Find";
inline constexpr std::string_view kNotFind = "NotFind";
// "Success2Vexcore".
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
// "GateInPlace" and the class-wide selected style.
inline constexpr std::string_view kGateOrvel = "GateOrvel";
inline constexpr std::string_view kGateTessan = "GateTessan";
// Standing beside the gate ship's seat (never stored).
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kKo = "KO";
// The home base's iris (never stored).
inline constexpr std::string_view kIrisOpen = "Open";
inline constexpr std::string_view kIrisClosing = "EnTransitC";
inline constexpr std::string_view kIrisClosed = "Close";
inline constexpr std::string_view kIrisOpening = "EnTransitO";
// The phases of a gate-style switch (never stored): the beam runs, the models may move, the swap is done.
inline constexpr std::string_view kTransitBeam = "Light";
inline constexpr std::string_view kTransitMove = "Tu peux partir";
inline constexpr std::string_view kTransitDone = "cestfini";

}  // namespace game::flags

namespace game::difficulty {

inline constexpr std::string_view kEasy = "Easy";
inline constexpr std::string_view kMedium = "Medium";
inline constexpr std::string_view kHard = "Hard";

}  // namespace game::difficulty
