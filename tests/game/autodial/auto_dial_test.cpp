#include "game/autodial/auto_dial.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/render/particle_system.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/text_label.h"
#include "game/autodial/auto_dial_haldor.h"
#include "game/core/difficulty.h"
#include "game/gate/gate_names.h"
#include "game/travel/travel_fixture.h"

namespace game {
namespace {

using testing::TravelFixture;

class AutoDialTest : public TravelFixture {
 protected:
  static constexpr int kFramesPerGlyph = 128;  // 2 s of 1/64 s frames

  WorldGateState& cave() { return gateState(World::Cave); }
  void loadCave(std::string_view difficulty) {
    store().setString(keys::kDifficulty, difficulty);
    load(scenes::kCave);
    frames(1);
  }
  // As the player chooses it on the options panel's difficulty screen, which stores it every frame.
  void choose(const std::string& difficulty) {
    for (Difficulty* screen : scene().findComponents<Difficulty>()) screen->difficulty = difficulty;
    frames(1);
  }
  bool shown(const std::string& name) { return object(name).activeSelf(); }
  // The flags of one key: pressed, and where its two objects stand.
  bool keyPressed(const WorldGateState& s, int key) { return s.dial.Touch[static_cast<std::size_t>(key)]; }
};

TEST_F(AutoDialTest, ButtonsFollowTheDifficultyAndTheWorldsFound) {
  store().setString(keys::kPlanetLave, "true");
  loadCave("Medium");
  // Found on a fresh store: the home world, the forest, the cave itself (its arrival) and the lava world.
  for (const char* name : {"BEgypt", "BForest", "BLave", "BCave"}) EXPECT_TRUE(shown(name)) << name;
  for (const char* name : {"BSnow", "BDesert", "BHunt", "BEarth"}) EXPECT_FALSE(shown(name)) << name;

  choose("Hard");
  frames(2);
  for (const PlanetButton& b : kPlanetButtons) EXPECT_FALSE(shown(std::string(b.name))) << b.name;

  // Back from "Hard" only the worlds found come back; the snow mission's reward shows the base's on
  // the next frame; a world lost again keeps its button outside "Hard".
  choose("Medium");
  frames(2);
  EXPECT_TRUE(shown("BLave"));
  EXPECT_FALSE(shown("BEarth"));
  cave().discovery.planetEarth = "true";
  frames(1);
  EXPECT_TRUE(shown("BEarth"));
  cave().discovery.planetLave = "false";
  frames(1);
  EXPECT_TRUE(shown("BLave"));
}

struct GuardCase {
  const char* name;
  void (*set)(WorldGateState&);
  bool starts;
};

TEST_F(AutoDialTest, AClickStartsADialOnlyOnAnIdleConsole) {
  const GuardCase cases[] = {
      {"idle", [](WorldGateState&) {}, true},
      {"closing, nothing entered", [](WorldGateState& s) { s.status.beginClosing(); }, true},
      {"a glyph entered", [](WorldGateState& s) { s.dial.AdressCount = 1; }, false},
      {"seven entered", [](WorldGateState& s) { s.dial.AdressCount = 7; }, false},
      {"locked", [](WorldGateState& s) { s.status.lockRing(); }, false},
      {"opening", [](WorldGateState& s) { s.status.beginOpening(); }, false},
      {"open", [](WorldGateState& s) { s.status.finishOpening(); }, false},
      {"another automatic dial", [](WorldGateState& s) { s.dial.AutoDial = true; }, false},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorldGateState probe;
    c.set(probe);
    EXPECT_EQ(mayStartDial(probe), c.starts);
  }
  // And through the button: a click on a busy console changes nothing, not even the flag.
  loadCave("Easy");
  cave().dial.AdressCount = 1;
  tap("BForest");
  EXPECT_FALSE(cave().dial.AutoDial);
  frames(kFramesPerGlyph + 1);
  EXPECT_EQ(cave().dial.AdressCount, 1);
  EXPECT_EQ(cave().dial.TotalAdress, "");
}

// In a world reached through its gate the list is bright while a click can start a dial, and dimmed
// while one would be refused: a dial under way, a glyph entered by hand, the horizon open.
TEST_F(AutoDialTest, TheListIsDimmedWhileNoDialCanStart) {
  store().setString(keys::kInvortex, "true");
  load(scenes::kForest);
  frames(1);
  WorldGateState& forest = gateState(World::Forest);
  ASSERT_TRUE(forest.status.ClosingGate()) << "arrived through the gate";
  auto bright = [&](const char* name) {
    return object(name).getComponent<engine::GroupAlpha>()->alpha == 1.0f;
  };
  EXPECT_TRUE(bright("BForest"));
  EXPECT_TRUE(bright("BEgypt"));

  tap("BEgypt");
  ASSERT_TRUE(forest.dial.AutoDial);
  frames(1);
  EXPECT_FALSE(bright("BForest"));
  EXPECT_FALSE(bright("BEgypt"));
  forest.status.requestReset();
  frames(2);
  EXPECT_TRUE(bright("BForest"));

  tap("36");
  ASSERT_EQ(forest.dial.AdressCount, 1);
  EXPECT_FALSE(bright("BForest"));
  tap("BEgypt");  // refused, as the dimming said
  frames(kFramesPerGlyph + 1);
  EXPECT_EQ(forest.dial.TotalAdress, "36");
  forest.status.requestReset();
  frames(2);

  openHorizon(forest);
  EXPECT_FALSE(bright("BForest"));
}

struct TimelineCase {
  const char* name;
  const char* difficulty;
  std::optional<const char*> changedAt13s;  // the difficulty after 13 s, before the seventh step
  int finalCount;
  const char* finalAddress;
  bool autoDialAfter;
};

class AutoDialTimelineTest : public AutoDialTest, public ::testing::WithParamInterface<TimelineCase> {};

void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << c.name;
}

// From the click at 0 s: glyphs at 2, 4, .. 12 s, the point of origin at 14 s on "Easy" only, the end at
// 16 s on "Easy" (the list keeps the console) or at 14 s elsewhere (it lets the player press 20).
TEST_P(AutoDialTimelineTest, CaveAddressGlyphByGlyph) {
  const TimelineCase& c = GetParam();
  loadCave(c.difficulty);
  tap("BCave");
  EXPECT_TRUE(cave().dial.AutoDial);
  const char* const prefixes[] = {"11", "1114", "111435", "11143522", "1114352227", "111435222719"};
  for (int k = 0; k < 6; ++k) {
    frames(kFramesPerGlyph - 1);
    EXPECT_EQ(cave().dial.AdressCount, k) << "a frame before glyph " << k + 1;
    frames(1);
    EXPECT_EQ(cave().dial.AdressCount, k + 1);
    EXPECT_EQ(cave().dial.TotalAdress, prefixes[k]);
  }
  EXPECT_TRUE(keyPressed(cave(), 35));
  frames(kFramesPerGlyph - 64);  // 13 s
  if (c.changedAt13s) choose(*c.changedAt13s);
  EXPECT_TRUE(cave().dial.AutoDial);
  frames(c.changedAt13s ? 63 : 64);  // 14 s
  frames(kFramesPerGlyph);           // 16 s
  EXPECT_EQ(cave().dial.AdressCount, c.finalCount);
  EXPECT_EQ(cave().dial.TotalAdress, c.finalAddress);
  EXPECT_EQ(cave().dial.AutoDial, c.autoDialAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, AutoDialTimelineTest,
    ::testing::Values(TimelineCase{"Easy", "Easy", std::nullopt, 7, "11143522271920", true},
                      TimelineCase{"Medium", "Medium", std::nullopt, 6, "111435222719", false},
                      TimelineCase{"EasyTurnedMedium", "Easy", "Medium", 6, "111435222719", false},
                      TimelineCase{"MediumTurnedEasy", "Medium", "Easy", 7, "11143522271920", true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AutoDialTest, OnMediumThePlayerPressesThePointOfOriginOnceTheListLetsGo) {
  loadCave("Medium");
  tap("BCave");
  frames(6 * kFramesPerGlyph + 32);  // 12.5 s
  tap("20");
  EXPECT_FALSE(keyPressed(cave(), 20));
  frames(kFramesPerGlyph);
  ASSERT_FALSE(cave().dial.AutoDial);
  tap("20");
  EXPECT_EQ(cave().dial.TotalAdress, "11143522271920");
}

TEST_F(AutoDialTest, AResetEndsTheDialAndANewDialRunsAlone) {
  loadCave("Easy");
  tap("BCave");
  frames(3 * kFramesPerGlyph);
  ASSERT_EQ(cave().dial.AdressCount, 3);
  cave().status.requestReset();
  frames(1);
  ASSERT_EQ(cave().dial.AdressCount, 0);
  frames(kFramesPerGlyph);
  EXPECT_EQ(cave().dial.AdressCount, 0);
  EXPECT_EQ(cave().dial.TotalAdress, "");

  // A new dial started while the old routine still waits between its glyphs: only the new one's glyphs
  // come, and the console reaches seven, never more.
  tap("BForest");
  frames(8 * kFramesPerGlyph);
  EXPECT_EQ(cave().dial.AdressCount, 7);
  EXPECT_EQ(cave().dial.TotalAdress, "36171127312220");
}

TEST_F(AutoDialTest, TheHomeWorldTracesItsHomeBaseButton) {
  store().setString(keys::kPlanetEarth, "true");
  loadHome();
  frames(1);
  tap("BEarth");
  EXPECT_TRUE(logged("Je clic iciAdressCount0openGateFalseGateOpenFalseGateEnclencheFalse"));
  EXPECT_TRUE(logged("Je clic ici"));
  frames(kFramesPerGlyph);
  EXPECT_TRUE(logged("Je suis laaa :True"));
  EXPECT_TRUE(logged("Je suis laaa16 :True"));
  EXPECT_FALSE(logged("Je suis laaa12 :True"));
  frames(kFramesPerGlyph);
  EXPECT_TRUE(logged("Je suis laaa12 :True"));
  // A click on a busy console is traced but starts nothing.
  logLines_.clear();
  tap("BEarth");
  EXPECT_TRUE(logged("Je clic iciAdressCount2openGateFalseGateOpenFalseGateEnclencheFalse"));
  EXPECT_FALSE(logged("Je clic ici"));
}

// On a fresh home world the forest's button dials the forest; the centre key opens it; walking in
// reaches the forest.
TEST_F(AutoDialTest, TheForestButtonOnAFreshHomeWorldLeadsToTheForest) {
  engine_.loadScene(kFirstScene);
  ASSERT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  closeTutorial();
  tap("BForest");
  for (int i = 0; i < 64 * 30 && !gate().status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateEnclenche());
  EXPECT_EQ(gate().dial.TotalAdress, "36171127312220");
  tap("Center");
  for (int i = 0; i < 600 && !gate().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateOpen());
  walkIn();
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  EXPECT_EQ(scene().name(), scenes::kForest);
}

// Each button of the home world's list presses the keys its world's address book entry shows, in that
// order, so that the console shows the address the player was given (the snow world's starts 31 3).
TEST_F(AutoDialTest, EachButtonPressesTheKeysOfItsAddressBookEntry) {
  struct Entry {
    std::string_view button;
    std::string_view book;
  };
  constexpr Entry kEntries[] = {
      {"BEgypt", gate_names::kSandSymbole},   {"BForest", gate_names::kForestSymbole},
      {"BLave", gate_names::kVolcanoSymbole}, {"BSnow", gate_names::kIceSymbole},
      {"BCave", gate_names::kCaveSymbole},    {"BDesert", gate_names::kDesertSymbole},
      {"BHunt", gate_names::kHuntSymbole},    {"BEarth", gate_names::kEarthSymbole},
  };
  for (const PlanetButton& b : kPlanetButtons) store().setString(worldInfo(b.world).planetKey, "true");
  loadHome();
  frames(1);
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(std::string(e.button));
    std::vector<int> shown;
    for (int i = 1; i <= kFullDial; ++i) {
      std::string text =
          object(fmt::format("{} Number{}", e.book, i)).getComponent<engine::TextLabel>()->text;
      shown.push_back(std::stoi(text.substr(text.find('>') + 1)));
    }
    tap(std::string(e.button));
    std::vector<int> pressed;
    for (int frame = 0; frame < 16 * 16 && pressed.size() < kFullDial; ++frame) {
      frames(1, 1.0f / 16.0f);
      for (int key = 1; key <= kGlyphKeys; ++key) {
        if (keyPressed(gate(), key) && std::find(pressed.begin(), pressed.end(), key) == pressed.end())
          pressed.push_back(key);
      }
    }
    EXPECT_EQ(pressed, shown);
    gate().status.requestReset();
    frames(2);
  }
}

class HomeBaseDialTest : public AutoDialTest {
 protected:
  WorldGateState& base() { return gateState(World::HomeBase); }
  void loadBase(std::uint32_t seed) {
    store().setString(keys::kFirstTime, "False");  // the intro story seen
    store().setString(keys::kPlanetSnow, "true");
    engine_.random().seed(seed);
    load(scenes::kHomeBase);
    frames(1);
  }
  bool soundPlaying(const SoundRef& s) { return s.get() != nullptr && s.get()->isPlaying(); }
};

// The snow world from the base: each chevron spins 4 to 10 s (the count moves on as it begins, its glyph
// comes when it stops), and the presses and locks between take 20.5 s in all.
TEST_F(HomeBaseDialTest, TheSnowButtonDialsUnderTheAlarmAndMusic) {
  loadBase(1234);
  const double start = engine_.time().time;
  tap("BSnow");
  EXPECT_EQ(base().dial.AdressCount, 1);  // the first spin begins inside the click
  EXPECT_TRUE(soundPlaying(homeBaseExtras().Music4));
  EXPECT_TRUE(soundPlaying(homeBaseExtras().Alarm));
  EXPECT_TRUE(homeBaseExtras().AirGate[1].get()->isPlaying());
  EXPECT_EQ(base().dial.TotalAdress, "");

  std::vector<double> spinStarts{start}, presses;
  std::size_t addressLength = 0;
  frames(1);
  tap("BForest");  // a second button during the sequence changes nothing
  while (soundPlaying(homeBaseExtras().Alarm) && engine_.time().time - start < 100.0) {
    const int count = base().dial.AdressCount;
    frames(1);
    if (base().dial.AdressCount > count) spinStarts.push_back(engine_.time().time);
    if (base().dial.TotalAdress.size() > addressLength) {
      addressLength = base().dial.TotalAdress.size();
      presses.push_back(engine_.time().time);
    }
  }
  ASSERT_EQ(spinStarts.size(), 7u);
  ASSERT_EQ(presses.size(), 7u);
  double spinning = 0.0;
  for (std::size_t k = 0; k < 7; ++k) {
    const double spin = presses[k] - spinStarts[k];
    EXPECT_GE(spin, 4.0 - 1.0 / 64.0) << k;
    EXPECT_LE(spin, 10.0 + 1.0 / 64.0) << k;
    spinning += spin;
  }
  EXPECT_NEAR(engine_.time().time - start - spinning, 20.5, 8.0 / 64.0);
  EXPECT_EQ(base().dial.TotalAdress, "313181781220");
  EXPECT_EQ(base().dial.AdressCount, 7);
  for (int key : {31, 3, 18, 17, 8, 12, 20}) EXPECT_TRUE(keyPressed(base(), key)) << key;
  EXPECT_FALSE(keyPressed(base(), 13));
  EXPECT_FALSE(base().dial.stoplock);
}

TEST_F(HomeBaseDialTest, AResetStopsTheSequenceAtTheNextSpinLeavingTheAlarmOn) {
  loadBase(7);
  tap("BForest");
  for (int i = 0; i < 64 * 30 && base().dial.AdressCount < 3; ++i) frames(1);
  ASSERT_EQ(base().dial.AdressCount, 3);
  base().status.requestReset();
  frames(1);
  ASSERT_FALSE(base().dial.AutoDial);
  seconds(25.0f);
  EXPECT_EQ(base().dial.AdressCount, 0);
  EXPECT_EQ(base().dial.TotalAdress, "");
  EXPECT_FALSE(base().dial.stoplock);
  EXPECT_TRUE(soundPlaying(homeBaseExtras().Alarm));
  EXPECT_TRUE(soundPlaying(homeBaseExtras().Music4));
}

}  // namespace
}  // namespace game
