/*
 * Checks the standalone gate scene, first by itself and then side by side with the home world. The
 * first tests load the scene and follow its own gate state through the start, dialling, opening
 * and closing. GateVariantsTest then runs the same steps on both managers, taking the scene, the
 * state and the expected outcome from a Variant row. The last test calls the address book
 * directly, with no scene loaded.
 */
#include "game/worlds/standalone/manage_wayring2.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "game/gate/address_book.h"
#include "game/gate/centre_key.h"
#include "game/gate/glyph_entry.h"
#include "game/worlds/standalone/standalone_gate_row.h"
#include "scenes/worlds/standalone_gate.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::Vec3;

class StandaloneGateTest : public testing::HomeWorldFixture {
 protected:
  void loadStandalone() { engine_.loadScene(::scenes::kStandaloneGateScene); }
  // A range of 0 is a dark lamp and 1 a lit one. The number goes in the middle of the object's
  // name, so lamp 3 is "Lamp.312".
  float lampRange(int n) {
    return object(fmt::format("Lamp.{}12", n)).getComponent<engine::Light>()->range();
  }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
};

TEST_F(StandaloneGateTest, StartsHiddenAtItsOnePointWhateverTheStore) {
  // Stored before the load to show that the start below comes out the same in spite of it.
  store().setString(keys::kInvortex, "true");
  loadStandalone();
  WorldGateState& s = ManageWayring2::state();
  EXPECT_TRUE(s.panels.OptionShow);
  EXPECT_EQ(s.panels.PanelOptionNumber, 1);
  EXPECT_FLOAT_EQ(s.dial.ro2, 94.4f);
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, -103.51f);
  EXPECT_FLOAT_EQ(object("Vortex1").localPosition().y, 103.51f);
  EXPECT_EQ(object("RigidBodyFPSController").localPosition(), Vec3(95.54f, 213.152f, 58.129f));
  EXPECT_FALSE(s.status.ClosingGate());
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_EQ(store().getString(keys::kPlanetEarth, "absent"), "absent") << "it has no Earth row";
  EXPECT_EQ(store().getString(keys::kPlanetEgypt), "true");
  EXPECT_TRUE(gate().dial.TotalAdress.empty()) << "the home world's state is not touched";
}

TEST_F(StandaloneGateTest, DialsWithLampsOpensAndClosesInItsOwnScene) {
  loadStandalone();
  frames(1);
  WorldGateState& s = ManageWayring2::state();
  int n = 0;
  for (int glyph : {36, 17, 11, 27, 31, 22}) {
    tap(std::to_string(glyph));
    frames(1);
    ++n;
    // After the nth glyph lamps 1 to n are lit and the rest dark: after the third, 11, lamps 1 to
    // 3 have range 1 and lamps 4 to 7 range 0.
    for (int lamp = 1; lamp <= 7; ++lamp)
      EXPECT_FLOAT_EQ(lampRange(lamp), lamp <= n ? 1.0f : 0.0f) << n << lamp;
  }
  tap("20");
  frames(1);
  EXPECT_FLOAT_EQ(lampRange(7), 0.0f) << "the seventh lamp waits for the lock";
  // Ends as soon as the gate locks. The limit of 400 frames turns a gate that never locks into a
  // failed check instead of an endless loop.
  for (int i = 0; i < 400 && !s.status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(s.status.GateEnclenche());
  frames(1);
  EXPECT_FLOAT_EQ(lampRange(7), 1.0f);
  tap("Center");
  EXPECT_TRUE(s.status.openGate());
  for (int i = 0; i < 100 && !s.status.GateOpen(); ++i) frames(1);
  EXPECT_TRUE(s.status.GateOpen());
  frames(100);  // 14 frames of growth, a second held, 17 of shrinking
  EXPECT_EQ(object("Vortex1").localPosition().y, 103.51f) << "the second burst followed the first and went";
  // The same key that opened the gate closes it now that it is open, and the address and its lamps
  // are cleared with it.
  tap("Center");
  EXPECT_TRUE(s.status.ClosingGate());
  EXPECT_EQ(s.dial.AdressCount, 0);
  for (int lamp = 1; lamp <= 7; ++lamp) EXPECT_FLOAT_EQ(lampRange(lamp), 0.0f);
  EXPECT_FLOAT_EQ(object("LightCenterKelpad").getComponent<engine::Light>()->range(), 0.0f);
  // With Hard the home base's address is off the list here too.
  EXPECT_EQ(centreKeyOutcome("Hard", 7, "1612225273320", kStandaloneGate), CentreKeyOutcome::Fail);
  // Same address and same gate as the line before, so the difficulty alone turns the refusal into
  // acceptance.
  EXPECT_EQ(centreKeyOutcome("Medium", 7, "1612225273320", kStandaloneGate), CentreKeyOutcome::Accept);
}

// What the older manager does differently from the home world, each checked on both.
struct Variant {
  const char* name;
  bool standalone;
  bool closeSoundReplays;  // "CloseGate" started again at closing steps 1 and 2
  bool openingResumes;     // an opening cut short goes on from its step next time
  float loopMaxInTravel;   // the horizon loop's maximum distance while the travel video plays
  int framesBackToPage1;   // the options panel sliding back from the second page
};

// GoogleTest finds this by argument-dependent lookup to print the row in its messages, so it has
// to stay in the namespace of Variant.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << v.name;
}

class GateVariantsTest : public StandaloneGateTest, public ::testing::WithParamInterface<Variant> {
 protected:
  // Both managers keep a WorldGateState of the same type, which lets one test body work on either.
  WorldGateState& s() { return GetParam().standalone ? ManageWayring2::state() : ManageWayring::state(); }
  void load() {
    if (GetParam().standalone) {
      loadStandalone();
    } else {
      store().setString(keys::kAlreadyTutorialShow, "True");
      loadHome();
    }
    frames(1);
  }
};

TEST_P(GateVariantsTest, ClosingSound) {
  load();
  s().status.beginClosing();
  frames(1);
  ASSERT_TRUE(playing("CloseGate"));
  // The sound ends between the steps: on step 1 and 2 only the home world starts it again.
  int& step = GetParam().standalone ? s().horizon.VortexMat : s().horizon.VortexMatClosing;
  // Stops at the first frame of step 1. The two managers count their closing steps in different
  // fields, hence the reference chosen above.
  for (int i = 0; i < 20 && step < 1; ++i) frames(1);
  // Silences the sound by hand, so that if it plays after the next frame, the closing step has
  // started it again.
  object("CloseGate").getComponent<engine::SoundSource>()->stop();
  frames(1);
  ASSERT_EQ(step, 1);
  EXPECT_EQ(playing("CloseGate"), GetParam().closeSoundReplays) << GetParam().name;
}

TEST_P(GateVariantsTest, OpeningCutShort) {
  load();
  s().status.beginOpening();
  // A 0.05 s step falls due on every fourth frame, so six steps take 24.
  frames(24);  // six opening steps at 0.05 s
  s().status.beginClosing();
  (GetParam().standalone ? s().horizon.VortexMat : s().horizon.VortexMatClosing) = 0;
  for (int i = 0; i < 400 && s().status.ClosingGate(); ++i) frames(1);
  s().status.beginOpening();
  frames(1);
  const std::string material = materialOf("Cylinder");
  // Opening000 is the opening's first picture. Seeing it means the opening began again from the
  // start, so it is expected exactly where openingResumes is false.
  EXPECT_EQ(material == "Materials/Opening/Opening000", !GetParam().openingResumes)
      << GetParam().name << material;
}

TEST_P(GateVariantsTest, LoopDuringTravel) {
  load();
  s().status.finishOpening();
  s().world.esplay = true;
  frames(1);
  EXPECT_FLOAT_EQ(object("VortexLoop").getComponent<engine::SoundSource>()->maxDistance(),
                  GetParam().loopMaxInTravel);
}

TEST_P(GateVariantsTest, OptionsSlideBack) {
  load();
  // Puts the panel out at the second page while the number says page 1, so the manager has to
  // slide it back. Covering 1900 units in 10 frames takes at least 190 a frame on average, in 19
  // frames 100.
  object("Options").setLocalPosition({-1900.0f, 31.0f, 0.0f});
  s().panels.PanelOptionNumber = 1;
  int moves = 0;
  // The limit of 40 keeps a panel that does not move from hanging the test.
  while (moves < 40 && object("Options").localPosition().x < 0.0f) {
    frames(1);
    ++moves;
  }
  EXPECT_EQ(moves, GetParam().framesBackToPage1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Managers, GateVariantsTest,
                         ::testing::Values(Variant{"home", false, true, true, 0.101f, 10},
                                           Variant{"standalone", true, false, false, 30.0f, 19}),
                         [](const ::testing::TestParamInfo<Variant>& row) {
                           // The row's name becomes part of the test's name, which GoogleTest
                           // allows to hold only letters, digits and underscores.
                           return std::string(row.param.name);
                         });

TEST(StandaloneDiscoveryTest, SevenWorldsAndNoEarth) {
  engine::MemorySettings store;
  WorldGateState s;
  addressbook::discoverPlanet(s, store, "Scene_06", /*withEarth=*/false);
  EXPECT_EQ(store.getString(keys::kPlanetHunt), "true");
  EXPECT_EQ(store.getString(keys::kPlanetEarth, "absent"), "absent");
  // The store began empty, so the exact count also catches a key written under an unexpected name.
  EXPECT_EQ(store.entries().size(), 7u);
}

}  // namespace
}  // namespace game
