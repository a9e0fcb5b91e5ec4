#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "program_fixture.h"
#include "script_lines.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// The journey through the whole game, one leg a launch, each played on the store the leg before left: a
// player who quits and comes back.
const std::filesystem::path kLegs = std::filesystem::path(WAYRING_SOURCE_DIR) / "docs/examples/journey";

// leg1.txt, leg2.txt, ... as long as they run on without a gap.
std::vector<std::filesystem::path> legFiles() {
  std::vector<std::filesystem::path> legs;
  for (int n = 1; std::filesystem::exists(kLegs / ("leg" + std::to_string(n) + ".txt")); ++n) {
    legs.push_back(kLegs / ("leg" + std::to_string(n) + ".txt"));
  }
  return legs;
}

// A player's inputs alone: no handler called past the pointer, no scene loaded by hand, nothing put in
// the store once the game has started; and every script in the folder is one of the legs.
TEST(JourneyTest, EveryLegPlaysByThePlayersInputsAlone) {
  const std::vector<std::filesystem::path> legs = legFiles();
  ASSERT_GE(legs.size(), 2u);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(kLegs),
                                                   std::filesystem::directory_iterator())),
            legs.size())
      << "a script in " << kLegs << " that is not one of leg1.txt, leg2.txt, ...";
  for (const std::filesystem::path& leg : legs) {
    const std::vector<std::string> script = linesOf(readFile(leg));
    bool started = false;
    for (std::size_t i = 0; i < script.size(); ++i) {
      const std::string command = commandOf(script[i]);
      const std::string where = leg.filename().string() + " line " + std::to_string(i + 1) + ": " + script[i];
      EXPECT_NE(command, "click") << where;
      EXPECT_NE(command, "load") << where;
      EXPECT_TRUE(!started || (command != "set" && command != "seti")) << where;
      if (command == "frames" || command == "seconds") started = true;
    }
    EXPECT_EQ(script.empty() ? "" : script.back(), "print settings") << leg.filename();
  }
}

// What a leg must leave and show, the same on every difficulty unless said.
struct LegCheck {
  const char* relaunchedIn;  // the scene the launch opens on, before any trip
  std::map<std::string, std::string> stored;
  std::vector<std::pair<const char*, int>> seen;  // output lines like the pattern, and how many
  std::vector<std::string> inViewAtEnd;           // what the player meets next, seen by the main camera
};

const std::vector<LegCheck> kLegChecks = {
    // 1: the first start, the home world's and the forest's modules.
    {"Ancient_Egypt_U5",
     {{"AsReset", "Vrai"},
      {"CloseTutorial", "True"},
      {"FindEgyptVexcore", "Find"},
      {"FindForestVexcore", "Find"},
      {"Success2Vexcore", "Yes"},
      {"planetForest", "true"},
      {"LastPlanet", "2"}},
     {{"^scene: Scene_01$", 1}},
     {"Ring.001"}},
    // 2: the second style home, the wave mission, the snow world.
    {"Scene_01",
     {{"GateInPlace", "GateOrvel"},
      {"StoryMirekFinish", "True"},
      {"planetSnow", "true"},
      {"LastPlanet", "4"}},
     {{"^scene: Ancient_Egypt_U5$", 1}, {"^fire Korvash down after ", 12}, {"^scene: Snow_Scene_01$", 1}},
     {"QuenbyOK"}},
    // 3: the snow world's module and mission, the home base's intro.
    {"Snow_Scene_01",
     {{"FindSnowVexcore", "Find"},
      {"StoryQuenbyFinish", "True"},
      {"planetEarth", "true"},
      {"FirstTime", "False"},
      {"LastPlanet", "8"}},
     {{"^fire MotherSkelder down after ", 1}, {"^scene: DemosceneRestoreBackup$", 1}},
     {"Ring.001"}},
    // 4: out of the shut home base, then to worlds chosen at random.
    {"DemosceneRestoreBackup",
     {{"planetCave", "true"},
      {"planetHunt", "true"},
      {"planetLave", "true"},
      {"FindCaveVexcore", "Find"},
      {"FindHuntVexcore", "Find"},
      {"FindLaveVexcore", "Find"},
      {"LastPlanet", "3"}},
     {{"^scene: Ancient_Egypt_U5$", 2}, {"^scene: Ravok_Cave_Scene$", 1}, {"^scene: Apocalyptic_Scene$", 1}},
     {"Ring.001", "Center"}},
    // 5: the last unknown world, and with its module all seven.
    {"Apocalyptic_Scene",
     {{"planetDesert", "true"}, {"FindDesertVexcore", "Find"}, {"FindVexcore", "7"}, {"LastPlanet", "6"}},
     {{"^scene: Scene_06$", 1}, {"^scene: Ravok_Desert$", 1}},
     {"Center"}},
    // 6: the address book, the space level's fight won, home. Loaded once: the fighter was never destroyed.
    {"Ravok_Desert",
     {{"planetForest", "true"},
      {"planetSnow", "true"},
      {"planetCave", "true"},
      {"planetDesert", "true"},
      {"planetHunt", "true"},
      {"planetLave", "true"},
      {"planetEarth", "true"},
      {"FindVexcore", "7"},
      {"StoryMirekFinish", "True"},
      {"StoryQuenbyFinish", "True"},
      {"AlreadySkarvelStart", "True"},
      {"LastPlanet", "1"}},
     {{"^object Unknow(Cave|Desert|Hunt|Volcano) active=1 .* text=\"\"$", 4},
      {"^scene: Holbry_SpaceCombat$", 1},
      {"^fire Raider [123] down after ", 3},
      {"^fire Pyrmoth down after ", 1},
      {"^tap AutoDialButton: the press went to \"AutoDialButton\"$", 1},
      {"^scene Ancient_Egypt_U5$", 1}},
     {"Ring.001"}},
};

// One difficulty's run: what a player does differently on it, and what must come out differently.
struct Difficulty {
  const char* name;
  // Lines of a leg that differ: the leg, how its line on Easy begins and what stands there instead.
  std::vector<std::tuple<int, std::string, std::string>> changes;
};

const Difficulty kDifficulties[] = {
    {"Easy", {}},
    // On Medium the player chooses Medium, and the planet list stops after six glyphs: he presses the
    // point of origin himself before the centre key. Everything else, the trips to worlds chosen at
    // random included (seven glyphs ending with the point of origin open on both), is the same.
    {"Medium",
     {{1, "tap ImageEasy", "tap ImageMedium"},
      {6, "seconds 14                 # the seventh glyph in", "seconds 14\ntap 20\nframes 2"}}},
};

void PrintTo(const Difficulty& difficulty, std::ostream* out) {
  *out << difficulty.name;
}

class JourneyOnDifficulty : public testing::TestWithParam<Difficulty> {};

TEST_P(JourneyOnDifficulty, EachLegGetsThroughAndLeavesWhatTheGameKeepsOfIt) {
  const Difficulty& difficulty = GetParam();
  const std::vector<std::filesystem::path> legs = legFiles();
  ASSERT_EQ(legs.size(), kLegChecks.size());
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-legs");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  for (std::size_t k = 0; k < legs.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    const LegCheck& check = kLegChecks[k];
    const std::string name = std::string(difficulty.name) + " leg " + std::to_string(number);
    std::string script = readFile(legs[k]);
    for (const auto& [leg, easy, instead] : difficulty.changes) {
      if (leg != number) continue;
      const std::size_t at = script.find("\n" + easy);
      ASSERT_NE(at, std::string::npos) << name << ": no line \"" << easy << "\"";
      script.replace(at + 1, script.find('\n', at + 1) - at - 1, instead);
    }
    for (const std::string& object : check.inViewAtEnd) script += "print view " + object + "\n";
    const std::filesystem::path file = dir / ("leg" + std::to_string(number) + ".txt");
    std::ofstream(file) << script;
    const auto [status, output] =
        runProgram({"--settings", (dir / "settings.db").string(), "--script", file.string()});
    const std::vector<std::string> lines = linesOf(output);
    ASSERT_EQ(status, 0) << name << ": " << output.substr(output.size() > 1500 ? output.size() - 1500 : 0);

    const auto loaded = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("scene: ") && line != "scene: Startup";
    });
    ASSERT_NE(loaded, lines.end()) << name;
    EXPECT_EQ(*loaded, std::string("scene: ") + check.relaunchedIn) << name << ": where the launch opens";

    // The store as the leg's last `print settings` shows it.
    std::map<std::string, std::string> stored;
    const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& line) { return line.starts_with("setting "); });
    for (auto it = last; it != lines.rend() && it->starts_with("setting "); ++it) {
      const std::size_t eq = it->find('=');
      stored[it->substr(8, eq - 8)] = it->substr(eq + 1);
    }
    std::map<std::string, std::string> wanted = check.stored;
    wanted["difficulty"] = difficulty.name;
    for (const auto& [key, value] : wanted) {
      const auto found = stored.find(key);
      EXPECT_TRUE(found != stored.end() && found->second == value)
          << name << ": \"" << key << "\" is " << (found == stored.end() ? "not stored" : found->second)
          << ", not \"" << value << "\"";
    }
    for (const auto& [pattern, times] : check.seen) {
      const std::regex like(pattern);
      const auto count = std::count_if(
          lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_search(line, like); });
      EXPECT_EQ(count, times) << name << ": lines like " << pattern;
    }
    for (const std::string& line : lines) EXPECT_FALSE(saysSomethingIsMissing(line)) << name << ": " << line;
    for (const std::string& object : check.inViewAtEnd) {
      const std::string view = "view " + object + " ";
      const auto it = std::find_if(lines.rbegin(), lines.rend(),
                                   [&](const std::string& line) { return line.starts_with(view); });
      ASSERT_NE(it, lines.rend()) << name << ": " << object;
      EXPECT_TRUE(it->starts_with(view + "seen ")) << name << ": " << *it;
    }
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Legs, JourneyOnDifficulty, testing::ValuesIn(kDifficulties),
                         [](const testing::TestParamInfo<Difficulty>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace app
