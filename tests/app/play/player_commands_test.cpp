#include "app/play/player_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "../program_fixture.h"
#include "app/options.h"

namespace app {
namespace {

// A home world whose tutorial and story are behind the player, as the pictures start it.
constexpr const char* kSettledHome =
    "set AsReset Vrai\n"
    "set AlreadyTutorialShow True\n"
    "set StoryMirekFinish True\n"
    "frames 1\n";

// At the console behind the start, turned round to it; the view stays on it.
std::string forestDialled() {
  std::string script = "turn Center\n";
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) script += "tap " + std::to_string(glyph) + "\nframes 2\n";
  return script + "seconds 6\ntap Center\nseconds 2\n";
}

// The line of `out` that starts with `start`, the last one of them.
std::string lastLine(const std::string& out, const std::string& start) {
  const std::size_t at = out.rfind(start);
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// How far from the middle of the 1280 by 720 screen a `print view` line puts its object, in pixels.
float offCentre(const std::string& viewLine) {
  std::smatch m;
  if (!std::regex_search(viewLine, m, std::regex(R"(at=\((-?[0-9.e+-]+),(-?[0-9.e+-]+)\))"))) return 1e9f;
  return std::hypot(std::stof(m[1]) - 640.0f, std::stof(m[2]) - 360.0f);
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PlayerCommandsTest : public ProgramTest {};

// Ahead, to the side, round to the right and behind the start: each turn ends with the object in the
// middle of the view, seen, whatever the look speed the pause menu keeps.
TEST_F(PlayerCommandsTest, TurnBringsTheObjectToTheMiddleOfTheViewByDrags) {
  for (const char* lookSpeed : {"", "seti DesktopLookSpeed 60\n"}) {
    for (const char* target : {"Ring.001", "Vexcore group_1", "MirekEOK", "RuinLintel"}) {
      ASSERT_EQ(runScript(std::string(lookSpeed) + kSettledHome + "turn " + target + "\nprint view " +
                          target + "\n"),
                kExitOk)
          << target << ": " << err_.str();
      const std::string view = lastLine(out_.str(), std::string("view ") + target + " ");
      EXPECT_NE(view.find(" seen "), std::string::npos) << view;
      EXPECT_LT(offCentre(view), 12.0f) << view;
    }
  }
}

// The walk ends within reach of the module, where a tap takes it: the walk, the tap and the pickup meet.
TEST_F(PlayerCommandsTest, WalkTakesThePlayerWithinReachWhereATapWorks) {
  ASSERT_EQ(runScript(std::string(kSettledHome) + "walk Vexcore group_1 1.5\n"
                                                  "turn Vexcore group_1\n"
                                                  "tap Vexcore group_1\n"
                                                  "frames 2\n"
                                                  "print settings\n"),
            kExitOk)
      << err_.str();
  EXPECT_NE(out_.str().find("setting FindVexcore=1\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("setting FindEgyptVexcore=Find\n"), std::string::npos);
}

// Straight from the start into the opened horizon: the walk ends when the scene changes, in the forest.
TEST_F(PlayerCommandsTest, AWalkIntoTheOpenHorizonEndsInTheWorldBeyond) {
  ASSERT_EQ(
      runScript(std::string(kSettledHome) + forestDialled() + "walk Cylinder 0\nseconds 1\nprint scene\n"),
      kExitOk)
      << err_.str();
  EXPECT_NE(out_.str().find("scene Scene_01\n"), std::string::npos) << lastLine(out_.str(), "scene");
}

// What cannot be done fails the script and says how far it got; a bad line is refused before anything runs.
TEST_F(PlayerCommandsTest, WhatCannotBeDoneFailsTheScriptSayingWhy) {
  const std::pair<std::string, std::string> rows[] = {
      {std::string(kSettledHome) + "walk Ring.001 0 1\n", R"(walk "Ring.001": still )"},
      {std::string(kSettledHome) + "turn Nowhere\n", R"(turn "Nowhere": no active object of that name)"},
      {"load TemplatePractice\nframes 1\nturn Rover\n",
       R"(turn "Rover": there is no player here to play with)"},
      {"walk Ring.001\n", "line 1: walk takes NAME METRES [SECONDS]"},
      {"fire Korvash soon\n", R"(line 1: fire: not a number from 0 to 3600: "soon")"},
      {"turn\n", "line 1: turn takes NAME"},
      {"print view\n", R"(line 1: print: unknown form: "view")"},
      {"remove Korvash\n", "line 1: remove takes NAME COUNT"},
      {"remove Korvash 1.5\n", "line 1: remove takes NAME COUNT"},
  };
  for (const auto& [script, says] : rows) {
    EXPECT_EQ(runScript(script), kExitUsage) << script;
    EXPECT_NE(err_.str().find(says), std::string::npos) << err_.str();
  }
  // "still D m away after S s, the camera at (X,Y,Z)": how far it is, measured even by a walk given no
  // time to take a step, and how long it took.
  const auto saysHowFar = [](const std::string& said, float leastSeconds) {
    const std::size_t still = said.find("still ");
    const std::size_t away = said.find(" m away after ", still);
    const std::size_t seconds = said.find(" s, the camera at (", away);
    if (still == std::string::npos || away == std::string::npos || seconds == std::string::npos) return false;
    constexpr std::size_t kStill = 6, kAway = 14;
    const auto distance = parseReal(said.substr(still + kStill, away - still - kStill), 0.0f, 1.0e5f);
    const auto time = parseReal(said.substr(away + kAway, seconds - away - kAway), 0.0f, 1.0e5f);
    return distance && time && *time >= leastSeconds;
  };
  for (const auto& [walk, leastSeconds] :
       {std::pair{"walk Ring.001 0 1\n", 1.0f}, std::pair{"walk Ring.001 0 0\n", 0.0f}}) {
    ASSERT_EQ(runScript(std::string(kSettledHome) + walk), kExitUsage) << walk;
    EXPECT_TRUE(saysHowFar(err_.str(), leastSeconds)) << err_.str();
  }
}

// The wave mission's first soldiers, each down by the rifle's rounds in its turn, the magazine reloaded
// with R as it empties.
TEST_F(PlayerCommandsTest, FireDownsTheWaveSoldiersOneAfterAnother) {
  std::string script =
      "set AsReset Vrai\n"
      "set AlreadyTutorialShow True\n"
      "frames 1\n"
      "tap MirekEOK\n"
      "seconds 3\n";
  for (int line = 0; line < 4; ++line) script += "click ButtonContinueDialogue\nseconds 5\n";
  script += "seconds 24\n";  // the ship lands and the first wave walks out
  for (int soldier = 0; soldier < 3; ++soldier) script += "fire Korvash 40\n";
  ASSERT_EQ(runScript(script), kExitOk) << err_.str();
  EXPECT_EQ(count(out_.str(), "fire Korvash down after "), 3u) << out_.str().substr(out_.str().find("fire "));
}

// In the space level the pointer pushes the reticle: a turn brings the capital ship ahead, and the guns
// on Space bring a raider of the first wave down.
TEST_F(PlayerCommandsTest, InAShipThePointerSteersAndSpaceFires) {
  ASSERT_EQ(runScript("load Holbry_SpaceCombat\n"
                      "seconds 2\n"
                      "turn CapitalShip_Enemy\n"
                      "print view CapitalShip_Enemy\n"),
            kExitOk)
      << err_.str();
  const std::string view = lastLine(out_.str(), "view CapitalShip_Enemy ");
  EXPECT_NE(view.find(" seen "), std::string::npos) << view;
  EXPECT_LT(offCentre(view), 60.0f) << view;
  ASSERT_EQ(runScript("load Holbry_SpaceCombat\n"
                      "seconds 2\n"
                      "key Z down\n"
                      "seconds 1\n"
                      "key Z up\n"
                      "fire Raider 1 40\n"),
            kExitOk)
      << err_.str();
  EXPECT_NE(out_.str().find("fire Raider 1 down after "), std::string::npos) << lastLine(out_.str(), "fire ");
}

// Left at nothing on the throttle, the fighter turns after the mothership far beyond its guns' reach and
// the first wave shoots it down: the fire says so, the mothership standing.
TEST_F(PlayerCommandsTest, InAShipFireSaysWhenTheFighterIsDestroyed) {
  ASSERT_EQ(runScript("load Holbry_SpaceCombat\n"
                      "frames 10\n"
                      "fire Pyrmoth 60\n"),
            kExitOk)
      << err_.str();
  EXPECT_TRUE(std::regex_search(
      out_.str(), std::regex(R"(fire Pyrmoth standing, the fighter destroyed after [0-9.]+ s)")))
      << lastLine(out_.str(), "fire ");
}

// The first wave's three raiders, taken out two by two, the farthest from the view first: the one left is
// the nearest, and it still flies; "Raider *" takes every numbered raider and nothing else of theirs.
TEST_F(PlayerCommandsTest, RemoveTakesTheFarthestOfTheNamedOutOfTheFight) {
  ASSERT_EQ(runScript("load Holbry_SpaceCombat\n"
                      "seconds 4\n"
                      "print view Raider 1\nprint view Raider 2\nprint view Raider 3\n"
                      "remove Raider * 2\n"
                      "frames 1\n"
                      "remove Raider * 2\n"
                      "remove Korvash 1\n"),
            kExitOk)
      << err_.str();
  const std::string out = out_.str();
  for (const char* says :
       {"remove: 2 of 3 Raider *\n", "remove: 1 of 1 Raider *\n", "remove: 0 of 0 Korvash\n"})
    EXPECT_EQ(count(out, says), 1u) << says;
  auto distance = [&](int raider) {
    std::smatch m;
    const std::string line = lastLine(out, "view Raider " + std::to_string(raider) + " ");
    return std::regex_search(line, m, std::regex(R"(distance=([0-9.e+-]+))")) ? std::stof(m[1]) : -1.0f;
  };
  std::vector<std::pair<float, int>> byDistance;
  for (int raider = 1; raider <= 3; ++raider) byDistance.emplace_back(distance(raider), raider);
  std::sort(byDistance.begin(), byDistance.end());
  ASSERT_GE(byDistance.front().first, 0.0f) << out;
  ASSERT_EQ(runScript("load Holbry_SpaceCombat\nseconds 4\nremove Raider * 2\nframes 1\nprint view Raider " +
                      std::to_string(byDistance.front().second) + "\n"),
            kExitOk);
  EXPECT_EQ(lastLine(out_.str(), "view Raider ").find("missing"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace app
