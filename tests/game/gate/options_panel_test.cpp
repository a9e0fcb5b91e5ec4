/*
 * Checks the options panel and what goes with it: the tutorial, the address book, the discovery
 * marks and the camera button. The tests load the home world, act through manager() or a tap, run
 * frames, and read the positions, texts and flags that result. A panel is hidden by moving it to y
 * -2000, so visibility is checked by local position. What lasts between visits lives in store(),
 * so a test that needs a certain past writes its keys before calling loadHome().
 */
#include "game/gate/options_panel.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::Vec3;

class OptionsPanelTest : public testing::HomeWorldFixture {
 protected:
  Vec3 local(const std::string& name) { return object(name).localPosition(); }
  std::string text(const std::string& name) { return object(name).getComponent<engine::TextLabel>()->text; }
  // A finger's tap on a UI element where it is drawn, and the frames for the panel to come to rest.
  void press(const std::string& name) {
    // Aims at the element's place on the screen, so it has to be on screen when this is called.
    // Forty frames cover the longest slide, which takes 19.
    const engine::Vec2 at = object(name).getComponent<engine::UiRect>()->screenRect().center();
    engine::scriptedInput(engine_)->tap(at);
    frames(40);
  }
};

TEST_F(OptionsPanelTest, ToggleOpensThePageOfTheInstalledStyleAndCloses) {
  loadHome();
  constexpr Vec3 kAway{0.0f, -2000.0f, 0.0f};
  constexpr Vec3 kShown{0.0f, 31.0f, 0.0f};
  constexpr Vec3 kPage{0.0f, 0.0f, 0.0f};
  struct Row {
    // True while the panel is hidden: the flag says that the next call shows it.
    bool optionShow;
    const char* style;
    Vec3 options, orvel, tessan;
    bool optionShowAfter;
    int tab;
  };
  const Row rows[] = {
      {false, "GateOrvel", kAway, kAway, kAway, true, 0},    // shown: this call hides it
      {true, "GateOrvel", kShown, kPage, kAway, false, 0},   // hidden: this call opens the first style's page
      {true, "GateTessan", kShown, kAway, kPage, false, 1},  // the second style's page, on its first tab
      {true, "Other", kAway, kAway, kAway, false, 0},        // an unknown style only flips the flag
  };
  for (const Row& row : rows) {
    manager().ShowOptions();  // start from a known place: hidden
    // A false flag means that the call above opened the panel, so a second one closes it; either
    // way the flag is true after this line.
    if (!gate().panels.OptionShow) manager().ShowOptions();
    for (auto* name : {"Options", "OrvelOption", "TessanOption"}) object(name).setLocalPosition(kAway);
    gate().panels.OptionShow = row.optionShow;
    gate().style.GateInPlace = row.style;
    gate().style.TessanCommandButtonSelected = 0;
    // Starts at 2, away from the 1 expected below, so that the check sees the call's own write.
    gate().panels.PanelOptionNumber = 2;
    manager().ShowOptions();
    EXPECT_EQ(local("Options"), row.options) << row.style << row.optionShow;
    EXPECT_EQ(local("OrvelOption"), row.orvel) << row.style << row.optionShow;
    EXPECT_EQ(local("TessanOption"), row.tessan) << row.style << row.optionShow;
    EXPECT_EQ(gate().panels.OptionShow, row.optionShowAfter);
    EXPECT_EQ(gate().style.TessanCommandButtonSelected, row.tab);
    if (std::string(row.style) != "Other") {
      EXPECT_EQ(gate().panels.PanelOptionNumber, 1);
    }
  }
}

TEST_F(OptionsPanelTest, TutorialShowsOncePerInstallationAndQuitHidesIt) {
  loadHome();
  EXPECT_EQ(local("Tutorial"), Vec3(0.0f, -31.0f, 0.0f));
  // Both flags are written by the load that shows the tutorial, before QuitTuto is tapped, so
  // leaving without closing it counts as having seen it.
  EXPECT_EQ(store().getString(keys::kAlreadyTutorialShow), "True");
  EXPECT_EQ(store().getString(keys::kCloseTutorial), "True");
  frames(1);
  tap("QuitTuto");
  EXPECT_EQ(local("Tutorial"), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_EQ(local("Options"), Vec3(0.0f, -2000.0f, 0.0f));
  loadHome();
  EXPECT_EQ(local("Tutorial"), Vec3(0.0f, -2000.0f, 0.0f)) << "never again on this installation";
  // Either stored flag alone keeps it hidden.
  store().setString(keys::kAlreadyTutorialShow, "False");
  loadHome();
  EXPECT_EQ(local("Tutorial"), Vec3(0.0f, -2000.0f, 0.0f));
}

TEST_F(OptionsPanelTest, AddressBookShowsEachKnownWorld) {
  struct Row {
    const char* key;
    const char* symbol;
    const char* label;
    float knownY;
  };
  const Row rows[] = {{"planetLave", "VolcanoSymbole", "UnknowVolcano", 86.0f},
                      {"planetSnow", "IceSymbole", "UnknowIce", -58.0f},
                      {"planetCave", "CaveSymbole", "UnknowCave", -217.0f},
                      {"planetDesert", "DesertSymbole", "UnknowDesert", -386.0f},
                      {"planetHunt", "HuntSymbole", "UnknowHunt", -226.0f},
                      {"planetEarth", "EarthSymbole", "UnknowEarth", -370.0f}};
  store().setString(keys::kAsReset, "Vrai");
  loadHome();
  frames(1);
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(local(row.symbol).y, -2000.0f) << row.key;
    EXPECT_EQ(text(row.label), "Unknow Adress") << row.key;
  }
  EXPECT_EQ(text("EarthPlanetName"), "Unknow Planet");
  for (const Row& row : rows) store().setString(row.key, "true");
  loadHome();
  frames(1);
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(local(row.symbol).y, row.knownY) << row.key;
    EXPECT_EQ(text(row.label), "") << row.key;
  }
  EXPECT_EQ(text("EarthPlanetName"), "Earth Planet");
}

TEST_F(OptionsPanelTest, DiscoveryMarksOnlyTheCurrentWorldAndWritesAllEight) {
  store().setString(keys::kPlanetEgypt, "false");
  store().setString(keys::kPlanetCave, "maybe");
  loadHome();
  // In the home world it is Egypt's "false" that turns into "true". This test sets neither Forest
  // nor Earth, and the load leaves them "true" and "false".
  EXPECT_EQ(store().getString(keys::kPlanetEgypt), "true");
  EXPECT_EQ(store().getString(keys::kPlanetForest), "true");
  EXPECT_EQ(store().getString(keys::kPlanetCave), "maybe") << "only \"false\" turns into \"true\"";
  EXPECT_EQ(store().getString(keys::kPlanetEarth), "false");
}

TEST_F(OptionsPanelTest, PanelSlidesToThePageByHundredsAndBackByTwoHundreds) {
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  frames(1);
  manager().ShowOptions();  // hidden since the start: this opens it, and its arrows are on screen
  ASSERT_EQ(local("Options"), Vec3(0.0f, 31.0f, 0.0f));
  tap("FlecheDroite");  // the first slide happens in this same frame
  // Counts from 1 for the slide made during the tap: 19 moves of 100 reach -1900. The cap of 40
  // ends the loop if the panel never arrives.
  int moves = 1;
  for (; moves < 40 && local("Options").x > -1900.0f; ++moves) frames(1);
  EXPECT_EQ(moves, 19);
  EXPECT_FLOAT_EQ(local("Options").x, -1900.0f);
  frames(3);
  EXPECT_FLOAT_EQ(local("Options").x, -1900.0f);
  EXPECT_NEAR(local("Options").z, -19 * 0.05f, 1e-4f) << "every move also sinks the panel a little";
  tap("FlecheGauche");
  moves = 1;
  // Nine moves of 200 bring x from -1900 to -100; the tenth stops at 0 instead of running on to
  // 100.
  for (; moves < 40 && local("Options").x < 0.0f; ++moves) frames(1);
  EXPECT_EQ(moves, 10);
  EXPECT_FLOAT_EQ(local("Options").x, 0.0f);
}

// The tutorial's ">" slides to the address book; the book's "<" brings the panel back from there as it
// does from the options' own second page, so the difficulty, the reset and the styles stay in reach.
TEST_F(OptionsPanelTest, TheAddressBookReachedFromTheTutorialLeadsBack) {
  loadHome();
  frames(1);
  press("FlecheDroiteTuto");
  ASSERT_FLOAT_EQ(local("Options").x, -1900.0f);
  press("FlecheGauche");
  EXPECT_FLOAT_EQ(local("Options").x, 0.0f);
  EXPECT_EQ(gate().panels.PanelOptionNumberTuto, 1);
  // Back on the tutorial: it closes, and the options open on their first page.
  press("QuitTuto");
  ASSERT_FLOAT_EQ(local("Options").y, -2000.0f);
  press("Reglages");
  // The comparison takes in z, so opening must also undo whatever the slides did to it.
  EXPECT_EQ(local("Options"), Vec3(0.0f, 31.0f, 0.0f));
  EXPECT_EQ(local("OrvelOption"), Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(OptionsPanelTest, CameraButtonOnlyWithinTheConsoleBoxAndSwitchesViews) {
  loadHome();
  frames(1);
  engine::SceneObject& player = object("RigidBodyFPSController");
  const Vec3 console = object("FinalKelpadV3").position();
  struct Row {
    Vec3 offset;
    bool shown;
  };
  // The edge belongs to the box: 2.0 on either axis shows the button and 2.01 does not. The last
  // row is about 2.7 from the console and still shows it, which a circle of radius 2 would not.
  const Row rows[] = {{{2.0f, 0.0f, 0.0f}, true},
                      {{0.0f, 0.0f, -2.0f}, true},
                      {{2.01f, 0.0f, 0.0f}, false},
                      {{0.0f, 0.0f, -2.01f}, false},
                      {{1.9f, 0.0f, -1.9f}, true}};
  auto* first = object("MainCamera").getComponent<engine::Camera>();
  auto* second = object("SecondCamera").getComponent<engine::Camera>();
  for (const Row& row : rows) {
    player.setPosition(console + row.offset);
    frames(1);
    EXPECT_FLOAT_EQ(local("Oeil").x, row.shown ? 721.2f : 1721.2f) << row.offset.x << "," << row.offset.z;
  }
  player.setPosition(console + Vec3(1.0f, 0.0f, -1.0f));
  frames(1);
  tap("Oeil");
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(second->enabled());
  tap("Oeil");
  EXPECT_TRUE(first->enabled());
  // Switches to the second camera once more, so that walking away has a view to undo.
  tap("Oeil");
  player.setPosition(console + Vec3(5.0f, 0.0f, 0.0f));
  frames(1);
  EXPECT_TRUE(first->enabled()) << "walking away returns to the main camera";
  EXPECT_FALSE(second->enabled());
}

}  // namespace
}  // namespace game
