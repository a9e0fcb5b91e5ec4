#include "game/consoles/second_style_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_names.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/core/stored_keys.h"
#include "game/extras/gate_style.h"
#include "game/extras/module_pickup.h"
#include "game/gate/world_extras.h"
#include "game/travel/travel_fixture.h"

namespace game {
namespace {

namespace names = console_names;

// What the table checks differs from console to console.
struct ConsoleCase {
  const char* name;
  Console console;
  std::string_view ownAddress;
  std::vector<int> otherGlyphs;   // a foreign address dialled by hand
  std::string_view otherAddress;  // as the glyphs write it
  World otherWorld;               // a planet button that dials elsewhere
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
    // The second family follows every glyph with "-": its own glyphs by hand are not its own address.
    {"Hunt", Console::Hunt, "32-20-11-5-10-27-35", {32, 20, 11, 5, 10, 27, 35}, "32-20-11-5-10-27-35-",
     World::Lava, 7.0f, -90.0f, true, {3390.87f, 64.30532f, 1341.939f}},
    {"Lave", Console::Lave, "10-5-25-16-34-9-35", {31, 3, 18, 17, 8, 12, 35}, "31-3-18-17-8-12-35-",
     World::Hunt, -44.5f, 270.0f, true, {226.39f, 33.13421f, 337.41f}},
    {"Snow", Console::Snow, "31-3-18-17-8-12-35", {10, 5, 25, 16, 34, 9, 35}, "10-5-25-16-34-9-35-",
     World::Desert, 59.0f, 270.0f, true, {226.39f, 33.13421f, 337.41f}},
    {"Haldor", Console::Haldor, "16-12-22-5-27-33-35", {26, 30, 21, 6, 28, 23, 36}, "26-30-21-6-28-23-36-",
     World::Snow, -90.0f, 270.0f, false, {95.54f, 213.152f, 58.129f}},
};
// clang-format on

constexpr float kFrame = 1.0f / 64.0f;

class ConsoleTest : public testing::TravelFixture, public ::testing::WithParamInterface<ConsoleCase> {
 protected:
  void SetUp() override { resetConsoleStates(); }

  const ConsoleCase& row() const { return GetParam(); }
  bool secondFamily() const { return consoleRow(row().console).rules == &secondFamilyRules(); }
  // One glyph as the row's family writes it.
  std::string dashed(int glyph) const { return std::to_string(glyph) + (secondFamily() ? "-" : ""); }
  World world() const { return consoleRow(row().console).world; }
  WorldGateState& s() { return gateState(world()); }
  ConsoleState& c() { return consoleState(row().console); }
  SecondStyleConsole& console() { return *object("WayringVelmor").getComponent<SecondStyleConsole>(); }
  const ConsoleFlags& f() { return console().flags(); }

  // Loads the world with the second style in place and lets the arrival's closing run out.
  void loadWithSecondStyle() {
    store().setString(keys::kGateInPlace, flags::kGateTessan);
    store().setString(keys::kFirstTime, flags::kFalse);  // the home base's intro story has been played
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
  // The horizon's material while the gate is shut: the home base's shows nothing through its iris.
  std::string idleHorizon() const {
    return world() == World::HomeBase ? "Materials/Other/Transparent" : "Materials/Other/Water4Advanced";
  }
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
  EXPECT_EQ(s().dial.TotalAdress, dashed(glyphs[0]));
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
  EXPECT_EQ(closing[17].material, idleHorizon()) << "the eighteenth is replaced at once";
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
  // The second family's titles stumble on their way, which takes a few half seconds more.
  const bool second = secondFamily();
  const TitleCase titles[] = {{1, "Select 7 Symbols to activate the Wayring", second ? 34.5f : 32.0f},
                              {2, "Select a planet to dial", second ? 25.5f : 23.5f},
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
  const bool atHunt = world() == World::Hunt;
  EXPECT_EQ(store().getString(atHunt ? keys::kPlanetCave : keys::kPlanetHunt), flags::kLowerFalse);
  EXPECT_EQ(object(atHunt ? "CaveDiscover" : "HuntDiscover").localPosition().y, -2000.0f);
  EXPECT_EQ(text(atHunt ? "CaveNotDiscoverText" : "HuntNotDiscoverText"), "Unknow Adress");
  if (world() == World::Cave || world() == World::Desert || atHunt) {
    const std::string display = atHunt                   ? "HuntDiscover"
                                : world() == World::Cave ? "CaveDiscover"
                                                         : "DesertDiscover";
    EXPECT_EQ(object(display).localPosition().y, 0.0f);
  }
  const std::string line = world() == World::Lava ? "planetLave true" : "planetLave false";
  const bool logged = std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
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
  tap("Reglages");  // the console is on the options panel
  tap("Glyphe9");
  EXPECT_EQ(s().dial.TotalAdress, dashed(9));
  tap("TessanButton2");
  EXPECT_EQ(s().style.TessanCommandButtonSelected, 2);
  EXPECT_EQ(object("ScroolViewCommand2").localPosition().y, -22.0f);
  EXPECT_EQ(object("ScroolViewCommand1").localPosition().y, -2000.0f);
  tap(std::string(names::kPlanetButtonRows[4].object));
  EXPECT_EQ(s().dial.TotalAdress, "11-14-6-22-27-19-35");
  EXPECT_TRUE(s().panels.OptionShow) << "a planet button closes the panel";
  tap("Reglages");
  tap("TessanButtonReset");
  EXPECT_EQ(s().dial.TotalAdress, "");
  tap("Reglages");
  tap("TessanButtonPerso");
  const engine::Vec3 at = object("RigidBodyFPSController").localPosition();
  EXPECT_NEAR(glm::distance(at, row().resetPoint), 0.0f, 0.05f) << "the world manager's position reset";
  tap("TessanButtonQuit");
  EXPECT_TRUE(s().panels.OptionShow) << "the world manager's options toggle closes the panel";
}

// A console finds its horizon and burst again every frame, or once at its start; one that finds them
// once finds its third tab's panel again every frame instead. Stand-ins under the same names, the first
// ones switched off, show which it takes.
TEST_P(ConsoleTest, TheHorizonBurstAndThirdPanelAreFoundAgainAsTheRowSays) {
  loadWithSecondStyle();
  const bool onceAtStart = consoleRow(row().console).lookups.horizon == LookupPolicy::Horizon::AtStart;
  for (std::string_view name : {names::kHorizon, names::kBurst, names::kTab3Panel}) {
    object(std::string(name)).setActive(false);
    engine::SceneObject& standIn = scene().createObject(std::string(name));
    if (name == names::kHorizon) standIn.addComponent<engine::Renderer>();
  }
  frames(1);
  const engine::Handle<engine::SceneObject> horizonNow = scene().find(names::kHorizon);
  const engine::Handle<engine::SceneObject> burstNow = scene().find(names::kBurst);
  const engine::Handle<engine::SceneObject> panelNow = scene().find(names::kTab3Panel);
  ASSERT_TRUE(horizonNow && burstNow && panelNow);
  EXPECT_EQ(&c().CylinderVelmor->object() == horizonNow.get(), !onceAtStart);
  EXPECT_EQ(c().VortexVelmor0.get() == burstNow.get(), !onceAtStart);
  EXPECT_EQ(c().PanelSelectGateVelmor.get() == panelNow.get(), onceAtStart);
}

// The refresh keeps what it found while the scene's tree is unchanged: a field another writer has
// emptied since is set again, and a sound replaced during play is the one found on the next frame.
TEST_P(ConsoleTest, TheRefreshSetsWhatALookupWouldFindNow) {
  loadWithSecondStyle();
  frames(3);
  const engine::Handle<engine::SceneObject> panel = c().ScroolViewCommand1;
  const engine::Handle<engine::SceneObject> symbol = c().RGlyph[5];
  ASSERT_TRUE(panel && symbol && c().PressConsole1);
  c().ScroolViewCommand1 = {};
  c().RGlyph[5] = {};
  c().PressConsole1 = {};
  frames(1);
  EXPECT_EQ(c().ScroolViewCommand1.get(), panel.get());
  EXPECT_EQ(c().RGlyph[5].get(), symbol.get());
  EXPECT_TRUE(c().PressConsole1);

  const std::string sound(names::kSounds[0]);
  object(sound).setActive(false);
  engine::SceneObject& standIn = scene().createObject(sound);
  standIn.addComponent<engine::SoundSource>();
  frames(1);
  EXPECT_EQ(&c().PressConsole1->object(), &standIn);
  scene().destroy(standIn);
  frames(2);
  EXPECT_FALSE(c().PressConsole1) << "gone: missed, not held from before";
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

TEST_P(ConsoleTest, AResetBeforeTheSpinEndsTheSecondFamilysRoutineAtOnce) {
  loadWithSecondStyle();
  console().autodial(row().otherWorld);
  frames(1);
  seconds(0.25f);
  console().ResetDial();
  seconds(0.5f);
  // The first family looks for a reset at its symbol steps only: its ring has started meanwhile.
  EXPECT_EQ(f().GateRotate, !secondFamily());
  EXPECT_EQ(playing("Velmor_Gate_Step2"), !secondFamily());
  seconds(6.0f);  // the ring turns on to rest from where it stood
  EXPECT_FALSE(f().GateProcessEngage);
}

TEST_P(ConsoleTest, ClosingEndsFromAnyCarriedCounter) {
  loadWithSecondStyle();
  struct Carried {
    int counter;
    int frames;  // until the idle horizon: a step every seventh frame, the eighteenth ends it
  };
  for (const Carried& k : {Carried{0, 7 * 18}, Carried{10, 7 * 8}, Carried{18, 1}, Carried{19, 1}}) {
    SCOPED_TRACE(k.counter);
    c().VortexMat = k.counter;
    c().delta = 0.0f;
    s().status.requestClosing();
    const int ran = framesUntil([&] { return !s().status.ClosingGate(); }, 400);
    EXPECT_EQ(ran, k.frames);
    EXPECT_EQ(c().VortexMat, 0);
    EXPECT_EQ(horizon(), idleHorizon());
  }
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleTest, ::testing::ValuesIn(kConsoleCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The second family's titles as they stumble: the plain and the ancient line at a step's half second.
class SecondFamilyTitleTest : public ConsoleTest {
 protected:
  // Step k of the running title, a quarter second into it; from the title's start (step 0).
  void toStep(float& at, int k) {
    const float target = 2.0f + 0.5f * static_cast<float>(k - 1) + 0.25f;
    seconds(target - at);
    at = target;
  }
};

TEST_P(SecondFamilyTitleTest, TitlesStepByTheirTables) {
  struct Step {
    int tab, step;
    std::string_view plain, ancient;  // the ancient line's leading spaces counted apart
    std::size_t ancientSpaces;
  };
  const Step steps[] = {
      {1, 12, "Select 7 Sym", "bols to activate the Wayring", 12},
      {1, 13, "Select 7 Sy", "mbols to activate the Wayring", 11},
      {1, 23, "Select 7 Symbols to ac", "tivate the Wayring", 21},  // one space short from here
      {1, 45, "Select 7 Symbols to activate the Wayring", "", 39},
      {2, 7, "Select", "planet to dial", 9},  // the "a" is in neither line
      {2, 11, "Select a", "planet to dial", 9},
      {3, 8, "Select", "TV Show Gate", 9},  // the ancient line runs a step ahead
      {3, 20, "Select a TV Show Gat", "", 21},
  };
  for (int tab = 1; tab <= 3; ++tab) {
    SCOPED_TRACE(tab);
    load(worldInfo(world()).scene);
    frames(1);
    if (tab != 1) console().CommandVelmorButton(tab);
    const std::string title(consoleRow(row().console).rules->titles[tab - 1].title);
    float at = 0.0f;
    for (const Step& st : steps) {
      if (st.tab != tab) continue;
      toStep(at, st.step);
      std::string plain(st.plain);
      plain.resize(title.size(), ' ');
      EXPECT_EQ(text(names::kPlainTitles[tab]), plain) << "step " << st.step;
      EXPECT_EQ(text(names::kAncientTitles[tab]),
                std::string(st.ancientSpaces, ' ') + std::string(st.ancient))
          << "step " << st.step;
    }
    if (tab == 3) {
      seconds(0.5f);
      EXPECT_EQ(text(names::kPlainTitles[3]), title) << "the closing step shows it whole";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hunt, SecondFamilyTitleTest, ::testing::Values(kConsoleCases[4]),
                         [](const auto& param) { return std::string(param.param.name); });

// The home base's console beside its iris and its air blasts.
class HomeBaseConsoleTest : public ConsoleTest {
 protected:
  bool airBlowing() { return object("AirGate1").getComponent<engine::ParticleSystem>()->isPlaying(); }
  engine::SceneObject& burst() { return object(std::string(names::kBurst)); }
};

TEST_P(HomeBaseConsoleTest, AirBlowsWhileTheGateSpinsAndAResetStopsIt) {
  loadWithSecondStyle();
  console().autodial(row().otherWorld);
  frames(1);  // the trigger
  const int started = framesUntil([&] { return airBlowing(); });
  EXPECT_EQ(started, 33) << "the frame after the routine's spin begins at 0.5 s";
  const int stopped = framesUntil([&] { return !airBlowing(); });
  EXPECT_EQ(started + stopped, 8 * 64 + 33) << "the frame after the spin ends at 8.5 s";
  seconds(0.5f);
  console().ResetDial();
  frames(1);
  EXPECT_FALSE(airBlowing());
}

TEST_P(HomeBaseConsoleTest, BehindAClosedIrisTheGateOpensWithoutItsBurst) {
  struct IrisCase {
    std::string_view iris;
    bool burst;
  };
  for (const IrisCase& k : {IrisCase{flags::kIrisClosed, false}, IrisCase{flags::kIrisClosing, false},
                            IrisCase{flags::kIrisOpening, true}}) {
    SCOPED_TRACE(k.iris);
    resetConsoleStates();
    loadWithSecondStyle();
    const engine::Vec3 restAt = burst().localPosition();
    console().autodial(row().otherWorld);
    frames(1);
    seconds(8.0f);
    irisState().IrisStatus = std::string(k.iris);  // as it stands when the routine ends at 8.5 s
    bool burstSeen = false;
    for (int i = 0; i < 2000 && !s().status.GateOpen(); ++i) {
      frames(1);
      burstSeen = burstSeen || burst().localScale().z > 0.0f;
    }
    EXPECT_TRUE(s().status.GateOpen());
    EXPECT_EQ(burstSeen, k.burst);
    if (!k.burst) {
      EXPECT_EQ(burst().localPosition().y, restAt.y);
    }
    EXPECT_EQ(s().status.GateOpenWithIris(), !k.burst);
    irisState().IrisStatus = std::string(flags::kIrisOpen);
    console().ResetDial();
    EXPECT_FALSE(f().VortexSortie) << "the reset clears the burst that waited";
  }
}

INSTANTIATE_TEST_SUITE_P(HomeBase, HomeBaseConsoleTest, ::testing::Values(kConsoleCases[7]),
                         [](const auto& param) { return std::string(param.param.name); });

// On the cave world: the style switch puts the second style in place, the planet list dials the forest,
// the player walks through the second style's horizon and arrives.
class ConsoleTripTest : public testing::TravelFixture {};

TEST_F(ConsoleTripTest, SwitchedToTheSecondStyleAndDialledOnTheConsoleThePlayerWalksThroughToTheForest) {
  resetConsoleStates();
  WorldGateState& cave = gateState(World::Cave);
  store().setInt(keys::kFindVexcore, kModulesToUnlock);  // the second style is unlocked
  load(scenes::kCave);
  for (int i = 0; i < 600 && (i == 0 || cave.status.ClosingGate()); ++i) frames(1);  // the arrival's closing
  tap("Reglages");
  tap("Tessan");
  for (int i = 0; i < 600 && !gateStyle(World::Cave).secondStyle; ++i) frames(1);
  ASSERT_TRUE(gateStyle(World::Cave).secondStyle);
  seconds(1.0f);  // the models have changed places
  tap("Reglages");
  tap("TessanButton2");
  tap("PanelForestPlanet");
  for (int i = 0; i < 2000 && !cave.status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(cave.status.GateOpen());
  object("RigidBodyFPSController").setPosition(object(std::string(names::kHorizon)).position());
  frames(2);
  seconds(12.0f);
  EXPECT_EQ(scene().name(), scenes::kForest);
  EXPECT_EQ(store().getString(keys::kGateInPlace), flags::kGateTessan);
  EXPECT_EQ(store().getString(keys::kPlanetCave), flags::kLowerTrue);
}

// On every world with the second style in place: the planet list dials the row's other world, the
// player walks through the horizon and arrives there.
TEST_P(ConsoleTest, DialledFromThePlanetListThePlayerTravelsToAnotherWorld) {
  const World to = row().otherWorld;
  store().setString(keys::kPlanetEarth, flags::kLowerTrue);  // the home base answers its address
  loadWithSecondStyle();
  if (world() == World::HomeBase) {  // the iris closes behind an arriving player: open it again
    framesUntil([] { return irisState().IrisStatus == flags::kIrisClosed; }, 1000);
    tap("Iris");
    framesUntil([] { return irisState().IrisStatus == flags::kIrisOpen; }, 1000);
  }
  tap("Reglages");
  tap("TessanButton2");
  for (const names::PlanetButton& b : names::kPlanetButtonRows) {
    if (b.world == to) tap(std::string(b.object));
  }
  for (int i = 0; i < 2000 && !s().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(s().status.GateOpen());
  object("RigidBodyFPSController").setPosition(object(std::string(names::kHorizon)).position());
  frames(2);
  seconds(12.0f);
  EXPECT_EQ(scene().name(), worldInfo(to).scene);
  EXPECT_EQ(store().getString(keys::kGateInPlace), flags::kGateTessan);
}

}  // namespace
}  // namespace game
