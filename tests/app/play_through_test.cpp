#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "script_lines.h"
#include "support/temp_dir.h"

namespace app {
namespace {

const std::filesystem::path kJourney =
    std::filesystem::path(WAYRING_SOURCE_DIR) / "docs/examples/play_through.txt";

// One leg of the journey: its lines in the script, and what the store holds once it is played.
struct Leg {
  int number = 0;
  std::string title;
  int firstLine = 0;
  int lastLine = 0;
};

// What each leg leaves in the store, by the keys the game keeps its progress under.
const std::map<int, std::map<std::string, std::string>> kStoredAfter = {
    {1,
     {{"AsReset", "Vrai"},
      {"AlreadyTutorialShow", "True"},
      {"CloseTutorial", "True"},
      {"difficulty", "Easy"}}},
    {2, {{"planetForest", "true"}, {"LastPlanet", "2"}, {"Invortex", "true"}}},
    {3,
     {{"FindEgyptVexcore", "Find"},
      {"FindForestVexcore", "Find"},
      {"FindVexcore", "2"},
      {"Success2Vexcore", "Yes"},
      {"GateInPlace", "GateOrvel"}}},
    {4, {{"StoryMirekFinish", "True"}}},
    {5,
     {{"planetSnow", "true"}, {"LastPlanet", "4"}, {"planetEarth", "true"}, {"StoryQuenbyFinish", "True"}}},
    {6, {{"FirstTime", "False"}, {"LastPlanet", "8"}}},
    {7, {{"LastPlanet", "2"}}},
    {8, {{"LastPlanet", "1"}, {"FromSkarvel", "False"}, {"AlreadySkarvelStart", "True"}}},
};

// What each leg's output shows of it happening: a pattern and how many lines match it.
struct Seen {
  const char* pattern;
  int times;
};
const std::map<int, std::vector<Seen>> kSeenIn = {
    {2, {{"^scene: Scene_01$", 1}, {"^scene: Ancient_Egypt_U5$", 1}}},
    {3, {{"^scene: Scene_01$", 1}, {"^scene: Ancient_Egypt_U5$", 1}}},
    {4, {{"^fire Korvash down after ", 12}}},
    {5, {{"^scene: Snow_Scene_01$", 1}, {"^fire MotherSkelder down after ", 1}}},
    {6, {{"^scene: DemosceneRestoreBackup$", 1}, {"^scene: Ancient_Egypt_U5$", 1}}},
    {7, {{"^scene: Scene_01$", 1}, {"^scene: Ancient_Egypt_U5$", 1}}},
    // Loaded once: the fighter was never destroyed on the way.
    {8,
     {{"^scene: Holbry_SpaceCombat$", 1},
      {"^object ObjectifText .*text=\"Destroy all enemy ship", 1},
      {"^scene: Ancient_Egypt_U5$", 1}}},
};

// The legs as the script marks them ("# Leg N: what it is"), each running to the next.
std::vector<Leg> legsOf(const std::vector<std::string>& script) {
  std::vector<Leg> legs;
  const std::regex header(R"(^# Leg ([0-9]+): (.*)$)");
  for (std::size_t i = 0; i < script.size(); ++i) {
    std::smatch m;
    if (!std::regex_match(script[i], m, header)) continue;
    if (!legs.empty()) legs.back().lastLine = static_cast<int>(i);
    legs.push_back({std::stoi(m[1]), m[2], static_cast<int>(i) + 1, 0});
  }
  if (!legs.empty()) legs.back().lastLine = static_cast<int>(script.size());
  return legs;
}

// The journey is played by a player's inputs alone: after the first frame nothing is set in the store
// or loaded by hand (a line that must would say why in its comment), and each leg ends by printing the
// store, which the test reads.
TEST(PlayThroughTest, TheScriptPlaysByThePlayersInputsAndPrintsTheStoreAtEachLegsEnd) {
  const std::vector<std::string> script = linesOf(readFile(kJourney));
  ASSERT_FALSE(script.empty()) << kJourney;
  const std::vector<Leg> legs = legsOf(script);
  ASSERT_EQ(legs.size(), kStoredAfter.size());
  bool started = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const std::string command = commandOf(script[i]);
    if (command == "frames" || command == "seconds") started = true;
    if (started && (command == "set" || command == "seti" || command == "load")) {
      EXPECT_NE(script[i].find('#'), std::string::npos)
          << "line " << i + 1 << " with no reason: " << script[i];
    }
  }
  for (const Leg& leg : legs) {
    std::string last;
    for (int n = leg.firstLine; n < leg.lastLine; ++n) {
      if (!commandOf(script[static_cast<std::size_t>(n)]).empty()) last = script[static_cast<std::size_t>(n)];
    }
    EXPECT_EQ(last, "print settings") << "leg " << leg.number << " (" << leg.title << ")";
  }
}

// From a fresh store to the end of the game: each leg must get through and leave in the store what the
// game keeps of it, and nothing on the way may report an object or a component missing. A leg that
// stops short says which leg, at which line and why.
TEST(PlayThroughTest, TheWholeGameFromAFreshStoreToItsEnd) {
  const std::vector<std::string> script = linesOf(readFile(kJourney));
  const std::vector<Leg> legs = legsOf(script);
  ASSERT_EQ(legs.size(), kStoredAfter.size());
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-journey");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto [status, output] =
      runProgram({"--settings", (dir / "settings.db").string(), "--script", kJourney.string()});
  std::filesystem::remove_all(dir);

  // Each leg's output runs up to the end of the block of `setting` lines it ends with.
  const std::vector<std::string> lines = linesOf(output);
  std::vector<std::vector<std::string>> legOutput(1);
  std::vector<std::map<std::string, std::string>> stored;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool setting = lines[i].starts_with("setting ");
    if (setting) {
      if (i == 0 || !lines[i - 1].starts_with("setting ")) stored.emplace_back();
      const std::size_t eq = lines[i].find('=');
      stored.back()[lines[i].substr(8, eq - 8)] = lines[i].substr(eq + 1);
    }
    legOutput.back().push_back(lines[i]);
    if (setting && (i + 1 == lines.size() || !lines[i + 1].starts_with("setting "))) legOutput.emplace_back();
  }

  for (const Leg& leg : legs) {
    const std::size_t k = static_cast<std::size_t>(leg.number - 1);
    const std::string name = "leg " + std::to_string(leg.number) + " (" + leg.title + ")";
    if (k >= stored.size()) {
      // The run stopped in this leg: the program's last lines say where and why.
      std::smatch m;
      std::string why = output.substr(output.size() > 600 ? output.size() - 600 : 0);
      if (std::regex_search(output, m, std::regex(R"(wayring: .*line ([0-9]+): (.*))"))) why = m[0];
      FAIL() << name << " stopped short (exit " << status << "): " << why;
    }
    for (const auto& [key, value] : kStoredAfter.at(leg.number)) {
      const auto found = stored[k].find(key);
      EXPECT_TRUE(found != stored[k].end() && found->second == value)
          << name << ": \"" << key << "\" is " << (found == stored[k].end() ? "not stored" : found->second)
          << ", not \"" << value << "\"";
    }
    for (const std::string& line : legOutput[k])
      EXPECT_FALSE(saysSomethingIsMissing(line)) << name << ": " << line;
    if (const auto seen = kSeenIn.find(leg.number); seen != kSeenIn.end()) {
      for (const Seen& what : seen->second) {
        const std::regex pattern(what.pattern);
        const auto times =
            std::count_if(legOutput[k].begin(), legOutput[k].end(),
                          [&](const std::string& line) { return std::regex_search(line, pattern); });
        EXPECT_EQ(times, what.times) << name << ": lines like " << what.pattern;
      }
    }
  }
  EXPECT_EQ(status, 0) << output.substr(output.size() > 600 ? output.size() - 600 : 0);
  EXPECT_NE(output.find("\nscene Ancient_Egypt_U5\n"), std::string::npos) << "the journey ends at home";
}

// The space fight draws on the game's one stream of random numbers, so it turns on the frame the last
// leg starts on: the leg must get home whatever the wait on the terrace before it.
class LastLegFromAnyFrame : public testing::TestWithParam<const char*> {};

TEST_P(LastLegFromAnyFrame, EndsAtHomeWithTheSpaceLevelLoadedOnce) {
  std::vector<std::string> script = linesOf(readFile(kJourney));
  const std::vector<Leg> legs = legsOf(script);
  ASSERT_FALSE(legs.empty());
  const Leg& last = legs.back();
  auto wait = std::find_if(script.begin() + last.firstLine, script.end(),
                           [](const std::string& line) { return commandOf(line) == "seconds"; });
  ASSERT_NE(wait, script.end()) << "the last leg starts with a wait";
  *wait = std::string("seconds ") + GetParam();

  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-last-leg");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "journey.txt");
    for (const std::string& line : script) out << line << '\n';
  }
  const auto [status, output] =
      runProgram({"--settings", (dir / "settings.db").string(), "--script", (dir / "journey.txt").string()});
  std::filesystem::remove_all(dir);

  const std::string lastLeg =
      output.substr(output.rfind("setting ", output.find("scene: Holbry_SpaceCombat")));
  const std::vector<std::string> lines = linesOf(lastLeg);
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("scene: Holbry_SpaceCombat"), 1) << "the fighter was destroyed on the way";
  EXPECT_EQ(count("scene Ancient_Egypt_U5"), 1)
      << output.substr(output.size() > 600 ? output.size() - 600 : 0);
  EXPECT_EQ(count("setting LastPlanet=1"), 1);
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, LastLegFromAnyFrame, testing::Values("0", "0.5", "2"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           std::string name = std::string("Wait") + row.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace app
