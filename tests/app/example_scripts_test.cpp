#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "script_lines.h"

namespace app {
namespace {

const std::filesystem::path kSource(WAYRING_SOURCE_DIR);

// One run of an example as the README gives it, and what the picture it takes is meant to show: each
// named object seen by the main camera in the last frame (in view, on the screen, not hidden).
struct Example {
  const char* script;
  std::vector<std::string> arguments;  // besides --settings and --script
  std::vector<std::string> inView;
  const char* label;  // the test's name
};

std::ostream& operator<<(std::ostream& out, const Example& e) {
  return out << e.label;
}

std::vector<std::string> scene(const char* name) {
  return {"--scene", name};
}

const std::vector<std::string> kNoArguments;
const std::vector<std::string> kGateInView = {"Ring.001", "Cylinder", "Center"};

const Example kExamples[] = {
    {"arrival_picture.txt", scene("Scene_01"), kGateInView, "ForestArrival"},
    {"arrival_picture.txt", scene("Apocalyptic_Scene"), kGateInView, "LavaArrival"},
    {"arrival_picture.txt", scene("Snow_Scene_01"), {"Center", "20", "38"}, "SnowArrival"},
    {"arrival_picture.txt", scene("Ravok_Cave_Scene"), kGateInView, "CaveArrival"},
    {"arrival_picture.txt", scene("Ravok_Desert"), kGateInView, "DesertArrival"},
    {"arrival_picture.txt", scene("Scene_06"), kGateInView, "HuntArrival"},
    {"home_start_picture.txt", kNoArguments, {"Ring.001", "GateRamp", "MirekEOK"}, "HomeStart"},
    {"ring_turning_picture.txt", kNoArguments, {"Ring.001", "Cylinder"}, "RingTurning"},
    {"home_arrival_picture.txt", kNoArguments, {"Ring.001", "Cylinder"}, "HomeArrival"},
    {"console_close_up_picture.txt", kNoArguments, {"Center", "1", "13", "20", "25", "38"}, "ConsoleCloseUp"},
    {"reset_position_picture.txt", scene("Scene_01"), {"Ring.001", "KelpadBody"}, "ResetPosition"},
    {"open_gate_picture.txt", kNoArguments, {"Ring.001", "Cylinder"}, "OpenGate"},
    {"options_panel_picture.txt", kNoArguments, {"Ring.001"}, "OptionsPanel"},
    {"dial_forest.txt", kNoArguments, {"Center", "36"}, "DialForest"},
    {"wave_mission_picture.txt", kNoArguments, {"Ring.001", "Korvash", "Pyrmoth"}, "WaveMission"},
    {"snow_gate_picture.txt", scene("Snow_Scene_01"), kGateInView, "SnowGate"},
    {"snow_swarm_picture.txt", scene("Snow_Scene_01"), {"MotherSkelder", "Skelder"}, "SnowSwarm"},
    {"home_base_intro_picture.txt",
     scene("DemosceneRestoreBackup"),
     {"Ring.001", "Weeper DEMO", "KelpadBody"},
     "HomeBaseIntro"},
    {"home_base_gate_picture.txt", scene("DemosceneRestoreBackup"), {"Ring.001", "Cylinder"}, "HomeBaseGate"},
    {"second_style_console_picture.txt", scene("Ravok_Cave_Scene"), {"CylinderVelmor"}, "SecondStyleConsole"},
    {"second_style_gate_picture.txt",
     scene("Ravok_Desert"),
     {"Corvane_Wayring", "CylinderVelmor"},
     "SecondStyleGate"},
    {"practice_map_picture.txt", scene("TemplatePractice"), {"Rover", "Drone2"}, "PracticeMap"},
    {"space_level_arrival_picture.txt",
     kNoArguments,
     {"PlayerVehicle", "Cylinder", "CapitalShip_Enemy", "Pyrmoth"},
     "SpaceLevelArrival"},
    {"space_level_fight_picture.txt", kNoArguments, {"PlayerVehicle", "Raider"}, "SpaceLevelFight"},
    {"space_level_fight.txt", scene("Holbry_SpaceCombat"), {"PlayerVehicle"}, "SpaceLevelFightWon"},
    {"space_level_gate_picture.txt", kNoArguments, {"PlayerVehicle", "Cylinder"}, "SpaceLevelGate"},
    {"space_level_cloak_picture.txt", kNoArguments, {"ShipCloaked"}, "SpaceLevelCloak"},
    {"space_weapons_picture.txt", kNoArguments, {"TestShip", "Sentry"}, "SpaceWeapons"},
    {"space_controls_picture.txt", kNoArguments, {"TestShip", "Sentry"}, "SpaceControls"},
    {"space_level_controls_picture.txt", kNoArguments, {"PlayerVehicle", "Cylinder"}, "SpaceLevelControls"},
    {"space_touch_picture.txt", kNoArguments, {"TestShip"}, "SpaceTouch"},
    {"space_lander_picture.txt", kNoArguments, {"TestShip"}, "SpaceLander"},
    {"space_raiders_picture.txt", kNoArguments, {"TestShip", "Raider"}, "SpaceRaiders"},
    {"space_raiders_fight_picture.txt", kNoArguments, {"TestShip", "Raider"}, "SpaceRaidersFight"},
    {"space_cloak_picture.txt", kNoArguments, {"ShipCloaked"}, "SpaceCloak"},
    {"space_flight_test.txt", kNoArguments, {"TestShip"}, "SpaceFlightTest"},
    {"space_waystation_picture.txt",
     {"--frame-time", "0.03125"},
     {"TestShip", "Waystation"},
     "SpaceWaystation"},
};

class ExampleScriptTest : public ProgramTest, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleScriptTest, RunsAsTheReadmeSaysAndShowsWhatItsPictureIsOf) {
  const Example& example = GetParam();
  std::string script = readFile(kSource / "docs/examples" / example.script);
  ASSERT_FALSE(script.empty()) << example.script;
  script += "\n";
  for (const std::string& name : example.inView) script += "print view " + name + "\n";
  std::vector<std::string> args = {"--settings", settings_.string(), "--script",
                                   writeScript(script).string()};
  args.insert(args.end(), example.arguments.begin(), example.arguments.end());
  // The program itself, as the README runs it: what one world's classes keep from an earlier run in this
  // process must not count here.
  const auto [status, out] = runProgram(args);
  ASSERT_EQ(status, kExitOk) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  for (const std::string& name : example.inView) {
    const std::string line = "view " + name + " ";
    const std::size_t at = out.rfind(line);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(out.substr(at + line.size(), 5), "seen ") << out.substr(at, out.find('\n', at) - at);
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, ExampleScriptTest, ::testing::ValuesIn(kExamples),
                         [](const auto& row) { return std::string(row.param.label); });

// The table above is the README's: every script in docs/examples has its rows, and every row's command
// is in the README with the same options.
TEST(ExampleScriptsTest, EveryExampleHasARowAndEveryRowItsReadmeCommand) {
  // The journey through the whole game is played, leg by leg, by tests of its own: in one process, and
  // in the folder of its legs, one launch each.
  std::set<std::string> rows = {"play_through.txt", "journey"};
  for (const Example& e : kExamples) rows.insert(e.script);
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "docs/examples")) {
    EXPECT_TRUE(rows.contains(entry.path().filename().string())) << entry.path().filename();
  }
  // The README's commands, each on one line: continued lines joined, runs of blanks made one.
  std::string readme = std::regex_replace(readFile(kSource / "README.md"), std::regex(R"(\\\n\s*)"), " ");
  readme = std::regex_replace(readme, std::regex(R"([ \t]+)"), " ");
  std::vector<std::string> commands;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("build/wayring ")) commands.push_back(line);
  }
  for (const Example& e : kExamples) {
    const std::string wanted = std::string("--script docs/examples/") + e.script;
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const std::string& command) {
      if (command.find(wanted) == std::string::npos) return false;
      std::vector<std::string> words;
      std::istringstream in(command);
      for (std::string word; in >> word;) words.push_back(word);
      std::vector<std::string> options;
      for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i] == "--settings" || words[i] == "--script" || words[i] == "--screenshot") {
          ++i;
        } else if (words[i].starts_with("--")) {
          options.push_back(words[i]);
          options.push_back(words[++i]);
        }
      }
      return options == e.arguments;
    });
    EXPECT_NE(found, commands.end()) << e.label << ": no README command runs " << wanted;
  }
}

// The first wave fought by the README's script, from a start by --scene and by load, at 1/64 and 1/60 s a
// frame: each raider is down within its minute and the level never starts again. The same script without
// its fire lines loses the fighter, and the level starts again.
class SpaceFightScriptTest : public ProgramTest {};

TEST_F(SpaceFightScriptTest, BringsTheFirstWaveDownAndLosesWithoutFiring) {
  const std::string fight = readFile(kSource / "docs/examples/space_level_fight.txt");
  ASSERT_NE(fight.find("\nfire "), std::string::npos);
  std::string idle;
  std::istringstream lines(fight);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("fire ")) idle += line + "\n";
  }
  const struct {
    bool byLoad;
    const char* frameTime;
  } starts[] = {{false, "0.015625"}, {false, "0.016666668"}, {true, "0.015625"}, {true, "0.016666668"}};
  const std::regex down(R"(fire Raider ([123]) down after ([0-9.]+) s)");
  for (const auto& start : starts) {
    for (const bool firing : {true, false}) {
      SCOPED_TRACE(std::string(start.byLoad ? "load" : "--scene") + " at " + start.frameTime +
                   (firing ? "" : ", without firing"));
      const std::string script = (start.byLoad ? "load Holbry_SpaceCombat\n" : "") + (firing ? fight : idle);
      std::vector<std::string> args = {"--settings",   settings_.string(),
                                       "--script",     writeScript(script).string(),
                                       "--frame-time", start.frameTime};
      if (!start.byLoad) args.insert(args.end(), {"--scene", "Holbry_SpaceCombat"});
      std::filesystem::remove(settings_);
      const auto [status, out] = runProgram(args);
      ASSERT_EQ(status, kExitOk) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
      std::size_t visits = 0;
      for (std::size_t at = out.find("scene: Holbry_SpaceCombat\n"); at != std::string::npos;
           at = out.find("scene: Holbry_SpaceCombat\n", at + 1))
        ++visits;
      std::set<std::string> downed;
      for (auto m = std::sregex_iterator(out.begin(), out.end(), down); m != std::sregex_iterator(); ++m) {
        EXPECT_LE(std::stof((*m)[2]), 60.0f) << (*m)[0];
        downed.insert((*m)[1]);
      }
      if (firing) {
        EXPECT_EQ(downed.size(), 3u) << out.substr(out.find("fire "));
        EXPECT_EQ(visits, 1u) << "the level started again";
      } else {
        EXPECT_GE(visits, 2u) << "the fighter came through the wave unharmed";
      }
    }
  }
}

}  // namespace
}  // namespace app
