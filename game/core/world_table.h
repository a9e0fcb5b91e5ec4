#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// Scene names of the worlds and of the other scenes the game loads by name.
namespace scenes {
inline constexpr std::string_view kHomeWorld = "Ancient_Egypt_U5";
inline constexpr std::string_view kForest = "Scene_01";
inline constexpr std::string_view kLava = "Apocalyptic_Scene";
inline constexpr std::string_view kSnow = "Snow_Scene_01";
inline constexpr std::string_view kCave = "Ravok_Cave_Scene";
inline constexpr std::string_view kDesert = "Ravok_Desert";
inline constexpr std::string_view kHunt = "Scene_06";
inline constexpr std::string_view kHomeBase = "DemosceneRestoreBackup";
inline constexpr std::string_view kSpace = "Holbry_SpaceCombat";
inline constexpr std::string_view kWin = "WinScene";
inline constexpr std::string_view kLose = "LoseScene";
}  // namespace scenes

// World codes stored in "LastPlanet".
namespace codes {
inline constexpr std::string_view kHomeWorld = "0";
inline constexpr std::string_view kLeftSpace = "1";  // left the space level through its gate
inline constexpr std::string_view kForest = "2";
inline constexpr std::string_view kLava = "3";
inline constexpr std::string_view kSnow = "4";
inline constexpr std::string_view kCave = "5";
inline constexpr std::string_view kDesert = "6";
inline constexpr std::string_view kHunt = "7";
inline constexpr std::string_view kHomeBase = "8";
inline constexpr std::string_view kInSpace = "Space";
}  // namespace codes

enum class World { HomeWorld, Forest, Lava, Snow, Cave, Desert, Hunt, HomeBase, Space };

struct WorldInfo {
  World world;
  std::string_view scene;
  std::string_view code;           // "LastPlanet" while there
  std::string_view planetKey;      // empty for the space level
  std::string_view planetDefault;  // the discovery operation's default
  std::string_view moduleKey;      // empty for the space level
  // First style: the key numbers joined without separator, ending with the point of origin 20.
  std::string_view firstStyleAddress;
  // The same address as the keys to press, in order (the joined text cannot be read back: 1 12 and 11 2
  // join alike). None for the space level, whose all-zero text no key enters.
  std::array<int, 7> firstStyleGlyphs;
  // Second style: the glyph numbers joined with "-", ending with 35.
  std::string_view secondStyleAddress;
};

// clang-format off
inline constexpr std::array<WorldInfo, 9> kWorlds{{
    {World::HomeWorld, scenes::kHomeWorld, codes::kHomeWorld, "planetEgypt", "true", "FindEgyptVexcore",
     "2630216282320", {26, 30, 21, 6, 28, 23, 20}, "26-30-21-6-28-23-35"},
    {World::Forest, scenes::kForest, codes::kForest, "planetForest", "true", "FindForestVexcore",
     "36171127312220", {36, 17, 11, 27, 31, 22, 20}, "36-17-11-27-31-22-35"},
    {World::Lava, scenes::kLava, codes::kLava, "planetLave", "false", "FindLaveVexcore", "385251634920",
     {38, 5, 25, 16, 34, 9, 20}, "38-5-25-16-34-9-35"},
    {World::Snow, scenes::kSnow, codes::kSnow, "planetSnow", "false", "FindSnowVexcore", "313181781220",
     {31, 3, 18, 17, 8, 12, 20}, "31-3-18-17-8-12-35"},
    {World::Cave, scenes::kCave, codes::kCave, "planetCave", "false", "FindCaveVexcore", "11143522271920",
     {11, 14, 35, 22, 27, 19, 20}, "11-14-6-22-27-19-35"},
    {World::Desert, scenes::kDesert, codes::kDesert, "planetDesert", "false", "FindDesertVexcore",
     "1328811362420", {13, 28, 8, 11, 36, 24, 20}, "13-28-8-11-36-24-35"},
    {World::Hunt, scenes::kHunt, codes::kHunt, "planetHunt", "false", "FindHuntVexcore", "3238115102720",
     {32, 38, 11, 5, 10, 27, 20}, "32-20-11-5-10-27-35"},
    {World::HomeBase, scenes::kHomeBase, codes::kHomeBase, "planetEarth", "false", "FindHaldorVexcore",
     "1612225273320", {16, 12, 22, 5, 27, 33, 20}, "16-12-22-5-27-33-35"},
    {World::Space, scenes::kSpace, codes::kInSpace, "", "", "", "00000000000000", {}, "00-00-00-00-00-00-00"},
}};
// clang-format on

constexpr const WorldInfo& worldInfo(World world) {
  for (const WorldInfo& w : kWorlds) {
    if (w.world == world) return w;
  }
  return kWorlds.back();  // every World has its row
}

// The first-style addresses of `worlds`, in the order given.
template <std::size_t N>
constexpr std::array<std::string_view, N> firstStyleAddresses(const std::array<World, N>& worlds) {
  std::array<std::string_view, N> all{};
  for (std::size_t i = 0; i < N; ++i) all[i] = worldInfo(worlds[i]).firstStyleAddress;
  return all;
}

// The first-style addresses of the eight gate worlds in the table's order (the space level left out):
// the addresses a gate that knows every world compares a dial with under Hard.
inline constexpr auto kGateWorldAddresses = [] {
  std::array<std::string_view, kWorlds.size() - 1> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kWorlds[i].firstStyleAddress;
  return all;
}();

// The home world's trigger also takes the all-zero address with one pair short.
inline constexpr std::string_view kSpaceShortAddress = "000000000000";

std::optional<World> worldByScene(std::string_view scene);
// The scene the start-up router loads for a stored world code: the home world for any code it does not
// know, "1" and "Space" included.
std::string_view sceneForCode(std::string_view code);

// The two address forms from glyph numbers in dial order.
std::string joinFirstStyle(std::span<const int> glyphs);
std::string joinSecondStyle(std::span<const int> glyphs);

}  // namespace game
