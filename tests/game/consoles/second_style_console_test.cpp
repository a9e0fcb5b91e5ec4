#include "game/consoles/second_style_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_names.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/core/stored_keys.h"
#include "game/travel/gate_style.h"
#include "game/travel/travel_fixture.h"

namespace game {
namespace {

namespace names = console_names;

// What the table checks differs from console to console.
struct ConsoleCase {
  const char* name;
  Console console;
  std::string_view ownAddress;
  std::vector<int> otherGlyphs;  // a foreign address dialled by hand
  std::string_view otherAddress;
  World otherWorld;  // a planet button that dials elsewhere
  float tiltY, tiltZ;
  bool logsPlanetLave;
  engine::Vec3 resetPoint;  // where the world's manager puts the player back
};

void PrintTo(const ConsoleCase& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const ConsoleCase kConsoleCases[] = {
    {"Cave", Console::Cave, "11-14-6-22-27-19-35", {36, 17, 11, 27, 31, 22, 35}, "36-17-11-27-31-22-35",
     World::Forest, -40.0f, -90.0f, true, {-40.51907f, 0.457195f, -12.28662f}},
    {"Desert", Console::Desert, "13-28-8-11-36-24-35", {11, 14, 6, 22, 27, 19, 35}, "11-14-6-22-27-19-35",
     World::Cave, 90.0f, 270.0f, true, {395.7f, 10.78631f, 564.9f}},
    {"Egypt", Console::Egypt, "26-30-21-6-28-23-35", {13, 28, 8, 11, 36, 24, 5}, "13-28-8-11-36-24-5",
     World::Lava, 90.0f, 270.0f, false, {95.54f, 213.152f, 58.129f}},
    {"Forest", Console::Forest, "36-17-11-27-31-22-35", {26, 30, 21, 6, 28, 23, 35}, "26-30-21-6-28-23-35",
     World::HomeBase, -107.0f, -90.0f, true, {102.5498f, 26.39642f, 110.3001f}},
};
// clang-format on

constexpr float kFrame = 1.0f / 64.0f;

class ConsoleTest : public testing::TravelFixture, public ::testing::WithParamInterface<ConsoleCase> {
 protected:
  void SetUp() override { resetConsoleStates(); }

  const ConsoleCase& row() const { return GetParam(); }
  World world() const { return consoleRow(row().console).world; }
  WorldGateState& s() { return gateState(world()); }
  ConsoleState& c() { return consoleState(row().console); }
  SecondStyleConsole& console() { return *object("WayringVelmor").getComponent<SecondStyleConsole>(); }
  const ConsoleFlags& f() { return console().flags(); }

  // Loads the world with the second style in place and lets the arrival's closing run out.
  void loadWithSecondStyle() {
    store().setString(keys::kGateInPlace, flags::kGateTessan);
    load(worldInfo(world()).scene);
    seconds(2.5f);
  }
  void press(const std::vector<int>& glyphs) {
    for (int g : glyphs) console().Glyph(g);
  }
  bool soundPlaying(std::string_view name) { return playing(std::string(name)); }
  std::string spriteOf(int glyph) {
    const auto& sprite = object(names::numbered().glyphButton[glyph]).getComponent<engine::Image>()->sprite;
    return sprite ? sprite->path() : "";
  }
  std::string horizon() { return materialOf(std::string(names::kHorizon)); }
  bool symbolLit(int glyph) {
    return materialOf(names::numbered().ringSymbol[glyph]) == "Materials/Other/WhiteUnlit";
  }
  // The gate model stands at (first angle, the row's tilt): compared as rotations, since angles past 90
  // read back as another triple.
  void expectModelAt(float firstAngle) {
    const engine::Quat expected = engine::quatFromEuler({firstAngle, row().tiltY, row().tiltZ});
    EXPECT_NEAR(std::abs(glm::dot(expected, object("Corvane_Wayring").rotation())), 1.0f, 1e-5f)
        << firstAngle;
  }
  std::string text(std::string_view label) {
    return object(std::string(label)).getComponent<engine::TextLabel>()->text;
  }
  // Frames until `done` holds, at most `limit`; the count run.
  template <class Done>
  int framesUntil(Done done, int limit = 4000) {
    int n = 0;
    while (!done() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
};

TEST_P(ConsoleTest, GlyphsBuildTheAddressAndRefuseRepeatsAndAnEighth) {
  c().Touch[row().otherGlyphs[0]] = true;  // left taken by an earlier visit: free again after the load
  loadWithSecondStyle();
  s().panels.OptionShow = false;  // the panel is open, as when the player dials
  const std::vector<int>& glyphs = row().otherGlyphs;
  console().Glyph(glyphs[0]);
  EXPECT_EQ(s().dial.TotalAdress, std::to_string(glyphs[0]));
  EXPECT_TRUE(soundPlaying("PressConsole1"));
  console().Glyph(glyphs[0]);  // the same glyph again
  EXPECT_EQ(c().AdressCount, 1);
  press({glyphs.begin() + 1, glyphs.end()});
  EXPECT_EQ(s().dial.TotalAdress, row().otherAddress);
  EXPECT_EQ(c().AdressCount, 7);
  EXPECT_TRUE(s().panels.OptionShow) << "the seventh glyph puts the panels away";
  EXPECT_EQ(spriteOf(glyphs[6]), names::numbered().litSprite[glyphs[6]]);
  const int eighth = glyphs[0] == 1 ? 2 : 1;
  console().Glyph(eighth);
  EXPECT_EQ(s().dial.TotalAdress, row().otherAddress);
  EXPECT_EQ(spriteOf(eighth), names::numbered().unlitSprite[eighth]);
  EXPECT_EQ(s().dial.AdressCount, 0) << "the first-style dial is not the console's";
}

TEST_P(ConsoleTest, ActivationLightsSymbolsOnTimeTurnsTheModelAndOpens) {
  loadWithSecondStyle();
  press(row().otherGlyphs);
  frames(1);  // the trigger
  EXPECT_TRUE(f().GateProcessEngage);
  EXPECT_EQ(materialOf(names::numbered().chevron[8][1]), "Materials/Other/WhiteUnlit");
  // Symbol k lights 1.5 + (k - 1) s after the trigger; frames of 1/64 s meet those times exactly.
  const int firstTurn = framesUntil([&] { return c().ro != 0.0f; });
  EXPECT_EQ(firstTurn, 33) << "routine step 2 at 0.5 s, the first turn the frame after";
  expectModelAt(96.4f);
  for (int k = 1; k <= 7; ++k) {
    const int glyph = row().otherGlyphs[k - 1];
    const int lit = framesUntil([&] { return symbolLit(glyph); });
    const int expected = k == 1 ? 96 - firstTurn : 64;
    EXPECT_EQ(lit, expected) << "symbol " << k;
  }
  framesUntil([&] { return f().VortexOpen; });
  EXPECT_EQ(c().ro, 356.0f);
  expectModelAt(c().ro2);
  EXPECT_NEAR(std::remainder(c().ro2 - 90.4f, 360.0f), 0.0f, 0.01f) << "at rest";
  EXPECT_TRUE(playing("OpenGate"));
  EXPECT_FALSE(f().GateStep2);
  framesUntil([&] { return s().status.GateOpen(); });
  EXPECT_EQ(horizon(), "Materials/OpeningVelmor/VelmorOpening38");
  EXPECT_EQ(c().AdressCount, 7) << "an opened console stays engaged until a reset";
}

TEST_P(ConsoleTest, OwnAddressIsRefusedAtTheStopAndLeavesTheConsoleIdle) {
  loadWithSecondStyle();
  console().autodial(world());
  EXPECT_EQ(s().dial.TotalAdress, row().ownAddress);
  framesUntil([&] { return c().AdressCount == 0; });
  EXPECT_FALSE(f().GateProcessEngage) << "refused and freed in the same frame";
  EXPECT_FALSE(f().VortexOpen);
  EXPECT_FALSE(playing("OpenGate"));
  EXPECT_TRUE(playing("VelmorGateFail"));
  EXPECT_EQ(s().dial.TotalAdress, "");
  EXPECT_EQ(c().ro, 356.0f);
  EXPECT_FALSE(symbolLit(row().otherGlyphs[0]));
}

TEST_P(ConsoleTest, ResetWhileEngagedSpinsOutSlowlyAndHoldsTheButtons) {
  loadWithSecondStyle();
  console().ResetDial();  // idle: only the press sound
  EXPECT_FALSE(f().ResetGate);
  EXPECT_FALSE(playing("VelmorGateFail"));
  console().autodial(row().otherWorld);
  frames(1);
  seconds(3.0f);  // spinning, two symbols lit
  const float before = c().ro;
  console().ResetDial();
  EXPECT_TRUE(f().GateAfterReset);
  EXPECT_TRUE(f().ResetGate);
  EXPECT_TRUE(playing("VelmorGateFail"));
  EXPECT_FALSE(symbolLit(row().otherGlyphs[0]));
  console().Glyph(row().otherGlyphs[0]);
  console().autodial(row().otherWorld);
  EXPECT_EQ(c().AdressCount, 0) << "glyph and planet buttons wait for the spin-out";
  EXPECT_EQ(s().dial.TotalAdress, "");
  frames(1);
  EXPECT_EQ(c().ro, before + 1.0f);
  const int spun = framesUntil([&] { return !f().GateProcessEngage; });
  EXPECT_EQ(c().ro, 356.0f);
  EXPECT_EQ(static_cast<float>(spun), 356.0f - before);
  EXPECT_FALSE(f().ResetGate);
  seconds(7.0f);
  EXPECT_FALSE(symbolLit(row().otherGlyphs[3])) << "the routine ended with the reset";
}

TEST_P(ConsoleTest, ARoutineEndsAfterAResetWhoseSpinOutIsAlreadyOver) {
  loadWithSecondStyle();
  console().autodial(world());  // refused: leaves the ring at 356
  framesUntil([&] { return c().AdressCount == 0; });
  console().autodial(row().otherWorld);
  frames(1);
  console().ResetDial();  // before the ring turns: the spin-out is over at the next frame
  frames(1);
  EXPECT_FALSE(f().ResetGate);
  seconds(10.0f);
  EXPECT_FALSE(symbolLit(row().otherGlyphs[0]));
  EXPECT_FALSE(f().GateStep2);
}

TEST_P(ConsoleTest, AShortAddressLightsWhatItHasAndReadsNoFurther) {
  loadWithSecondStyle();
  s().dial.TotalAdress = "3-4";
  c().AdressCount = 7;
  seconds(9.0f);
  EXPECT_TRUE(symbolLit(3));
  EXPECT_TRUE(symbolLit(4));
  EXPECT_EQ(c().Adress[3], "");
  EXPECT_EQ(c().Adress[7], "");
}

// The horizon's material each time it changes, with the frames since the change before.
struct Change {
  std::string material;
  int gap;
};

TEST_P(ConsoleTest, HorizonTracesItsMaterialsAtOneStepAFrameAtMost) {
  loadWithSecondStyle();
  console().autodial(row().otherWorld);
  framesUntil([&] { return f().VortexOpen; });
  const auto trace = [&](int count) {
    std::vector<Change> changes;
    std::string last = horizon();
    int gap = 0;
    for (int i = 0; i < count; ++i) {
      frames(1);
      ++gap;
      if (horizon() != last) {
        last = horizon();
        changes.push_back({last, gap});
        gap = 0;
      }
    }
    return changes;
  };
  const names::Numbered& n = names::numbered();
  std::vector<Change> open = trace(4 * 38 + 7 * 20);
  ASSERT_EQ(open.size(), 38u + 20u);
  // Frames of 1/64 s: an opening step every fourth frame (0.0625 s >= 0.05 s), a ripple step every
  // seventh (0.109 s >= 0.1 s). The ripple already counts the frame in which the opening ends.
  for (int m = 1; m <= 38; ++m) {
    EXPECT_EQ(open[m - 1].material, engine::Resources::normalize(n.opening[m]));
    EXPECT_EQ(open[m - 1].gap, 4) << m;
  }
  for (int m = 1; m <= 19; ++m) EXPECT_EQ(open[37 + m].material, engine::Resources::normalize(n.ripple[m]));
  EXPECT_EQ(open[38].gap, 6);
  EXPECT_EQ(open[57].material, engine::Resources::normalize(n.ripple[18])) << "the ripple runs back down";
  EXPECT_EQ(open[57].gap, 7);
  console().ResetDial();
  EXPECT_TRUE(s().status.GateOpen()) << "open until the closing's first frame";
  EXPECT_TRUE(s().status.ClosingGate());
  std::vector<Change> closing = trace(7 * 19);
  ASSERT_EQ(closing.size(), 18u);
  for (int m = 1; m <= 17; ++m)
    EXPECT_EQ(closing[m - 1].material, engine::Resources::normalize(n.closing[m]));
  EXPECT_EQ(closing[17].material, "Materials/Other/Water4Advanced") << "the eighteenth is replaced at once";
  EXPECT_EQ(closing[17].gap, 7);
  EXPECT_FALSE(s().status.GateOpen());
  EXPECT_FALSE(s().status.ClosingGate());
}

TEST_P(ConsoleTest, AMaterialOrSpriteStoredAtItsPathDuringPlayIsTakenOnTheNextFrame) {
  loadWithSecondStyle();
  const names::Numbered& n = names::numbered();
  ASSERT_TRUE(c().OpeningVelmor[1]);
  engine::Resources& res = engine_.resources();
  auto material = res.add(n.opening[1], std::make_unique<engine::Material>("Replacement"));
  auto sprite = res.add(n.litSprite[1], std::make_unique<engine::Sprite>(n.litSprite[1], engine::Vec2(1.0f)));
  frames(1);
  EXPECT_EQ(c().OpeningVelmor[1].get(), material.get());
  EXPECT_EQ(c().GlyphLit[1].get(), sprite.get());
  EXPECT_TRUE(c().OpeningVelmor[2]) << "the others stay";
}

TEST_P(ConsoleTest, TitlesTypeCharacterByCharacterAndCycle) {
  loadWithSecondStyle();
  struct TitleCase {
    int tab;
    std::string_view title;
    float cycle;  // seconds
  };
  const TitleCase titles[] = {{1, "Select 7 Symbols to activate the Wayring", 32.0f},
                              {2, "Select a planet to dial", 23.5f},
                              {3, "Select a TV Show Gate", 22.0f}};
  for (const TitleCase& t : titles) {
    SCOPED_TRACE(t.tab);
    // A new console object: tab 1's routine starts with its start step, the others' with their tab.
    load(worldInfo(world()).scene);
    frames(1);
    const std::string_view plain = names::kPlainTitles[t.tab];
    const std::string_view ancient = names::kAncientTitles[t.tab];
    if (t.tab != 1) console().CommandVelmorButton(t.tab);
    EXPECT_EQ(object(std::string(plain)).localPosition().x, -92.2f);
    EXPECT_EQ(text(plain), "");
    EXPECT_EQ(text(ancient), t.title);
    seconds(2.0f + 2 * 0.5f);  // three characters have moved
    const std::size_t l = t.title.size();
    EXPECT_EQ(text(plain), std::string(t.title.substr(0, 3)) + std::string(l - 3, ' '));
    EXPECT_EQ(text(ancient), std::string(3, ' ') + std::string(t.title.substr(3)));
    seconds(t.cycle - (2.0f + 2 * 0.5f) - kFrame);
    EXPECT_EQ(text(plain), t.title) << "the end of the cycle";
    frames(2);
    EXPECT_EQ(text(plain), "") << "the next cycle has begun";
    EXPECT_EQ(text(ancient), t.title);
  }
}

TEST_P(ConsoleTest, DiscoveryMarksTheWorldAndTheListHidesTheUnknown) {
  loadWithSecondStyle();
  const std::string_view key = worldInfo(world()).planetKey;
  EXPECT_EQ(store().getString(key), flags::kLowerTrue);
  EXPECT_EQ(store().getString(keys::kPlanetHunt), flags::kLowerFalse);
  EXPECT_EQ(object("HuntDiscover").localPosition().y, -2000.0f);
  EXPECT_EQ(text("HuntNotDiscoverText"), "Unknow Adress");
  if (world() == World::Cave || world() == World::Desert) {
    const std::string display = world() == World::Cave ? "CaveDiscover" : "DesertDiscover";
    EXPECT_EQ(object(display).localPosition().y, 0.0f);
  }
  const bool logged = std::find(logLines_.begin(), logLines_.end(), "planetLave false") != logLines_.end();
  EXPECT_EQ(logged, row().logsPlanetLave);
  // A stored flag that is not exactly "false" counts as found and is written back as it was.
  store().setString(keys::kPlanetSnow, "False");
  load(worldInfo(world()).scene);
  frames(1);
  EXPECT_EQ(object("SnowDiscover").localPosition().y, 0.0f);
  EXPECT_EQ(text("SnowNotDiscoverText"), "");
  EXPECT_EQ(store().getString(keys::kPlanetSnow), "False");
}

TEST_P(ConsoleTest, StartStepSetsItsStartValuesAndBindsEveryButton) {
  s().style.TessanCommandButtonSelected = 3;  // as an earlier visit left them
  c().ro = 100.0f;
  c().ro2 = 5.0f;
  loadWithSecondStyle();
  EXPECT_EQ(s().style.TessanCommandButtonSelected, 1);
  EXPECT_EQ(c().ro, 0.0f);
  EXPECT_EQ(c().ro2, 94.4f);
  EXPECT_EQ(object("TextVelmorAncien").localPosition().x, -92.2f);
  EXPECT_EQ(object("TextVelmor2").localPosition().x, -4092.2f);
  click("Reglages");  // the console is on the options panel
  click("Glyphe9");
  EXPECT_EQ(s().dial.TotalAdress, "9");
  click("TessanButton2");
  EXPECT_EQ(s().style.TessanCommandButtonSelected, 2);
  EXPECT_EQ(object("ScroolViewCommand2").localPosition().y, -22.0f);
  EXPECT_EQ(object("ScroolViewCommand1").localPosition().y, -2000.0f);
  click(std::string(names::kPlanetButtonRows[4].object));
  EXPECT_EQ(s().dial.TotalAdress, "11-14-6-22-27-19-35");
  EXPECT_TRUE(s().panels.OptionShow) << "a planet button closes the panel";
  click("Reglages");
  click("TessanButtonReset");
  EXPECT_EQ(s().dial.TotalAdress, "");
  click("Reglages");
  click("TessanButtonPerso");
  const engine::Vec3 at = object("RigidBodyFPSController").localPosition();
  EXPECT_NEAR(glm::distance(at, row().resetPoint), 0.0f, 0.05f) << "the world manager's position reset";
  click("TessanButtonQuit");
  EXPECT_TRUE(s().panels.OptionShow) << "the world manager's options toggle closes the panel";
}

TEST_P(ConsoleTest, WithTheFirstStyleInPlaceTheHorizonStandsStillButTheBurstRuns) {
  load(worldInfo(world()).scene);
  seconds(2.5f);
  const std::string idle = horizon();
  s().status.finishOpening();
  console().autodial(row().otherWorld);
  seconds(12.0f);
  EXPECT_EQ(horizon(), idle);
  EXPECT_TRUE(s().status.GateOpen()) << "the first style's own sequences answer for it";
  EXPECT_FALSE(f().VortexOpen) << "the stop holds while the horizon is open";
  EXPECT_EQ(c().ro, 356.0f);
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleTest, ::testing::ValuesIn(kConsoleCases),
                         [](const auto& param) { return std::string(param.param.name); });

// On the cave world: the style switch puts the second style in place, the planet list dials the forest,
// the player walks through the second style's horizon and arrives.
class ConsoleTripTest : public testing::TravelFixture {};

TEST_F(ConsoleTripTest, SwitchedToTheSecondStyleAndDialledOnTheConsoleThePlayerWalksThroughToTheForest) {
  resetConsoleStates();
  WorldGateState& cave = gateState(World::Cave);
  load(scenes::kCave);
  for (int i = 0; i < 600 && (i == 0 || cave.status.ClosingGate()); ++i) frames(1);  // the arrival's closing
  click("Reglages");
  click("Tessan");
  for (int i = 0; i < 600 && !gateStyle(World::Cave).secondStyle; ++i) frames(1);
  ASSERT_TRUE(gateStyle(World::Cave).secondStyle);
  seconds(1.0f);  // the models have changed places
  click("Reglages");
  click("TessanButton2");
  click("PanelForestPlanet");
  for (int i = 0; i < 2000 && !cave.status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(cave.status.GateOpen());
  object("RigidBodyFPSController").setPosition(object(std::string(names::kHorizon)).position());
  frames(2);
  seconds(12.0f);
  EXPECT_EQ(scene().name(), scenes::kForest);
  EXPECT_EQ(store().getString(keys::kGateInPlace), flags::kGateTessan);
  EXPECT_EQ(store().getString(keys::kPlanetCave), flags::kLowerTrue);
}

}  // namespace
}  // namespace game
