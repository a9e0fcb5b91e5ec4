#include "game/worlds/home/manage_wayring.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "game/core/difficulty.h"
#include "game/gate/console_content.h"
#include "game/gate/glyph_entry.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

constexpr float kDyadicFrame = 1.0f / 32.0f;
const std::initializer_list<int> kForestGlyphs = {36, 17, 11, 27, 31, 22, 20};
const std::initializer_list<int> kHomeGlyphs = {26, 30, 21, 6, 28, 23, 20};

class ManageWayringTest : public testing::HomeWorldFixture {
 protected:
  void untilLocked() {
    for (int i = 0; i < 400 && !gate().status.GateEnclenche(); ++i) frames(1);
    ASSERT_TRUE(gate().status.GateEnclenche());
  }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
  engine::Vec3 local(const std::string& name) { return object(name).localPosition(); }
};

void expectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ManageWayringTest, FreshStoreStartsAtTheStartPointWithTheTutorial) {
  loadHome();
  expectNear(local("RigidBodyFPSController"), {36.0f, -0.69f, -14.83792f});
  EXPECT_NEAR(object("RigidBodyFPSController").eulerAngles().y, 2.576f, 1e-3f);
  EXPECT_FALSE(gate().status.ClosingGate());
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "dans egypte Vrai"), logLines_.end());
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "dans egypte2 Vrai"), logLines_.end());
  EXPECT_EQ(store().getString(keys::kAsReset), "Vrai");
  EXPECT_EQ(store().getString(keys::kDansleVortex), "False");
  EXPECT_EQ(store().getString(keys::kPlanetEgypt), "true");
  EXPECT_EQ(store().getString(keys::kPlanetLave), "false");
  EXPECT_EQ(store().getString(keys::kAlreadyTutorialShow), "True");
  // The tutorial shows on the options panel while the options toggle counts it hidden.
  expectNear(local("Options"), {0.0f, 31.0f, 0.0f});
  expectNear(local("Tutorial"), {0.0f, -31.0f, 0.0f});
  EXPECT_TRUE(gate().panels.OptionShow);
  EXPECT_TRUE(playing("Music2"));
  EXPECT_FLOAT_EQ(local("Vortex0").y, -103.51f);
  EXPECT_FLOAT_EQ(gate().dial.ro2, 94.4f);
  for (int n : {1, 20, 38}) {
    EXPECT_FLOAT_EQ(local(std::to_string(n)).z, kKeyDepths[static_cast<std::size_t>(n)]);
    EXPECT_FLOAT_EQ(local(std::to_string(n) + "Open").z, kKeyDepths[static_cast<std::size_t>(n)] - 100.0f);
  }
  // The second start after the tutorial: it stays hidden.
  loadHome();
  expectNear(local("Tutorial"), {0.0f, -2000.0f, 0.0f});
}

TEST_F(ManageWayringTest, ArrivalPlacementFollowsInvortexAndFromSkarvel) {
  struct Row {
    const char* invortex;
    const char* fromSkarvel;
    bool arrival;  // at the gate, closing
    bool untouched;
  };
  const Row rows[] = {{"true", "False", true, false},
                      {"True", "False", false, false},  // the planet family is lower case
                      {"true", "True", false, true},
                      {"false", "False", false, false}};
  for (const Row& row : rows) {
    store().setString(keys::kInvortex, row.invortex);
    store().setString(keys::kFromSkarvel, row.fromSkarvel);
    gate().status.beginClosing();  // left over from before: only the placement may change it
    loadHome();
    const engine::Vec3 p = local("RigidBodyFPSController");
    if (row.untouched) {
      EXPECT_TRUE(gate().status.ClosingGate()) << row.invortex << row.fromSkarvel;
    } else if (row.arrival) {
      expectNear(p, {34.0f, 14.0f, 76.0f});
      EXPECT_NEAR(object("RigidBodyFPSController").eulerAngles().y, engine::wrapDegrees(-189.223f), 1e-3f);
      EXPECT_TRUE(gate().status.ClosingGate());
      frames(1);
      EXPECT_EQ(materialOf("Cylinder"), "Materials/Closing/Closing000");
      EXPECT_TRUE(playing("CloseGate"));
      EXPECT_EQ(gate().world.Invortex, "false") << "the arrival point is outside the walk-out zone";
    } else {
      expectNear(p, {36.0f, -0.69f, -14.83792f});
      EXPECT_FALSE(gate().status.ClosingGate());
    }
  }
}

TEST_F(ManageWayringTest, DialLocksOpensStaysOpenAndClosesWithTheCentreKey) {
  loadHome();
  closeTutorial();
  dial(kForestGlyphs);
  EXPECT_EQ(gate().dial.TotalAdress, "36171127312220");
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L2");
  EXPECT_EQ(materialOf("Lock_Light.010"), "Materials/Other/Wayring_Lock_L2");
  EXPECT_EQ(materialOf("Lock_Light.005"), "Materials/Other/Wayring_Lock_L_Red")
      << "pair 6 waits for the lock";
  EXPECT_FLOAT_EQ(local("36").z, kKeyDepths[36] - 100.0f);
  EXPECT_FLOAT_EQ(local("36Open").z, kKeyDepths[36]);

  tap("Center");  // complete but not locked: an accept row does nothing yet
  EXPECT_FALSE(gate().status.openGate());
  EXPECT_EQ(gate().dial.AdressCount, 7);
  untilLocked();
  EXPECT_FLOAT_EQ(gate().dial.ro, 360.0f);
  EXPECT_TRUE(playing("LockChevron"));
  frames(1);
  EXPECT_EQ(materialOf("Lock_Light.005"), "Materials/Other/Wayring_Lock_L2");
  EXPECT_EQ(materialOf("Lock_Light.009"), "Materials/Other/Wayring_Lock_L2");
  // Phase 13 relights the seventh pair every frame.
  object("Lock_Light.005").getComponent<engine::Renderer>()->setMaterial({});
  frames(1);
  EXPECT_EQ(materialOf("Lock_Light.005"), "Materials/Other/Wayring_Lock_L2");

  tap("Center");
  EXPECT_TRUE(gate().status.openGate());
  EXPECT_FLOAT_EQ(object("LightCenterKelpad").getComponent<engine::Light>()->range(), 1.0f);
  EXPECT_TRUE(playing("OpenGate"));
  frames(80);  // 14 opening steps of 0.05 s, then the first open-horizon step
  EXPECT_TRUE(gate().status.GateOpen());
  EXPECT_FALSE(gate().status.openGate());
  EXPECT_EQ(materialOf("Cylinder").rfind("Materials/Horizon/Horizon", 0), 0u) << materialOf("Cylinder");

  tap("Center");  // a close, and the dial is reset in the same frame
  EXPECT_TRUE(gate().status.ClosingGate());
  EXPECT_FALSE(gate().status.GateOpen());
  EXPECT_FALSE(gate().status.openGate());
  EXPECT_EQ(gate().dial.AdressCount, 0);
  EXPECT_EQ(gate().dial.TotalAdress, "");
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L_Red");
  EXPECT_FLOAT_EQ(local("36").z, kKeyDepths[36]);
  frames(200);
  EXPECT_FALSE(gate().status.ClosingGate());
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Other/Water4Advanced");
}

TEST_F(ManageWayringTest, FailResetsTheDialInTheSameFrame) {
  loadHome();
  closeTutorial();
  tap("Center");  // nothing dialled
  EXPECT_TRUE(playing("KelpadFail"));
  EXPECT_EQ(gate().dial.AdressCount, 0);

  dial(kHomeGlyphs);  // the own address fails in every difficulty
  untilLocked();
  tap("Center");
  EXPECT_EQ(gate().dial.AdressCount, 0);
  EXPECT_EQ(gate().dial.TotalAdress, "");
  EXPECT_FALSE(gate().status.GateEnclenche());
  EXPECT_FALSE(gate().dial.CheckGateRorate);
  EXPECT_FALSE(playing("GateRotate"));
  EXPECT_FALSE(playing("StartRotate"));

  // The difficulty screen on the options panel stores its choice every frame.
  object("DifficultyScreen").getComponent<Difficulty>()->changetoMedium();
  dial({1, 2, 3, 4, 5, 6, 7});  // no point of origin: Medium fails at once, locked or not
  tap("Center");
  EXPECT_EQ(gate().dial.AdressCount, 0);
}

TEST_F(ManageWayringTest, SecondPressAndLitTwinDoNothingAndFullDialIgnoresGlyphs) {
  loadHome();
  closeTutorial();
  dial({5});
  tap("5P");
  EXPECT_EQ(gate().dial.AdressCount, 1);
  frames(1);
  // Without the pad in front, the ray meets the lit twin, which is no key.
  object("5P").getComponent<engine::BoxCollider>()->setEnabled(false);
  tap("5Open");
  EXPECT_EQ(gate().dial.AdressCount, 1);
  EXPECT_EQ(gate().dial.TotalAdress, "5");
  frames(1);
  dial({6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_EQ(gate().dial.TotalAdress, "567891011");
}

TEST_F(ManageWayringTest, StoryAndAutomaticDialBlockGlyphsButNotTheCentreKey) {
  loadHome();
  closeTutorial();
  gate().story.Story1Step = 1;
  dial({4});
  EXPECT_EQ(gate().dial.AdressCount, 0);
  gate().story.Story1Step = 0;
  gate().dial.AutoDial = true;
  dial({4});
  EXPECT_EQ(gate().dial.AdressCount, 0);
  tap("Center");
  EXPECT_TRUE(playing("KelpadFail"));
  EXPECT_FALSE(gate().dial.AutoDial) << "the reset ends an automatic dial";
}

TEST_F(ManageWayringTest, OutsideResetAndGlyphsFromOtherComponents) {
  loadHome();
  ASSERT_TRUE(enterGlyph(gate(), 12));
  EXPECT_FALSE(enterGlyph(gate(), 12));
  EXPECT_FALSE(enterGlyph(gate(), 39));
  frames(1);
  EXPECT_TRUE(playing("Press1"));
  EXPECT_TRUE(playing("StartRotate"));
  EXPECT_TRUE(gate().dial.CheckGateRorate);
  EXPECT_FALSE(gate().dial.checktouch);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L2");
  gate().status.requestReset();
  frames(1);
  EXPECT_EQ(gate().dial.AdressCount, 0);
  EXPECT_FALSE(gate().dial.Touch[12]);
  EXPECT_FLOAT_EQ(local("12").z, kKeyDepths[12]);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L_Red");
  EXPECT_FALSE(playing("GateRotate")) << "the scheduled rotation loop is cancelled";
  const float angle = gate().dial.ro;
  frames(5);
  EXPECT_FLOAT_EQ(gate().dial.ro, angle) << "an idle ring stands still";
}

TEST_F(ManageWayringTest, RingLocksWithoutAFurtherTurnWhenTheSeventhGlyphComesAt360) {
  loadHome();
  closeTutorial();
  dial({1, 2, 3, 4, 5, 6});
  gate().dial.ro = 360.0f;  // wraps to 0 before the next step while fewer than seven are in
  frames(1);
  EXPECT_FLOAT_EQ(gate().dial.ro, 1.0f);
  gate().dial.ro = 360.0f;
  ASSERT_TRUE(enterGlyph(gate(), 20));
  frames(1);
  EXPECT_TRUE(gate().status.GateEnclenche());
  EXPECT_FLOAT_EQ(gate().dial.ro, 360.0f);
}

// With seven glyphs in the ring turns on and locks in the frame its turn reaches 360: the lock sound
// and the seventh pair come with that frame, not the one after.
TEST_F(ManageWayringTest, RingLocksInTheFrameItsTurnReaches360) {
  const struct {
    float roAtTheSeventh;
    int framesToLock;  // the seventh glyph's frame included
  } rows[] = {{358.0f, 2}, {100.0f, 260}, {1.0f, 359}};
  bool firstVisit = true;
  for (const auto& row : rows) {
    loadHome();
    if (firstVisit) closeTutorial();  // it comes up on the first visit only
    firstVisit = false;
    dial({1, 2, 3, 4, 5, 6});
    gate().dial.ro = row.roAtTheSeventh;
    ASSERT_TRUE(enterGlyph(gate(), 20));
    frames(row.framesToLock - 1);
    EXPECT_FALSE(gate().status.GateEnclenche()) << row.roAtTheSeventh;
    frames(1);
    EXPECT_TRUE(gate().status.GateEnclenche()) << row.roAtTheSeventh;
    EXPECT_FLOAT_EQ(gate().dial.ro, 360.0f) << row.roAtTheSeventh;
    EXPECT_TRUE(playing("LockChevron")) << row.roAtTheSeventh;
    EXPECT_EQ(materialOf("Lock_Light.005"), "Materials/Other/Wayring_Lock_L2") << row.roAtTheSeventh;
  }
}

// A reload in the middle of a dial leaves no key pressed: the whole address can be dialled at once.
TEST_F(ManageWayringTest, KeysPressedBeforeAReloadAnswerAfterIt) {
  loadHome();
  closeTutorial();
  dial({36, 17, 11, 27});
  ASSERT_EQ(gate().dial.AdressCount, 4);
  loadHome();
  dial(kForestGlyphs);
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_EQ(gate().dial.TotalAdress, "36171127312220");
}

TEST_F(ManageWayringTest, BurstGrowsHoldsAndShrinksByFrames) {
  loadHome();
  frames(1);
  gate().status.finishOpening();
  engine::SceneObject& burst = object("Vortex0");
  int growing = 0;
  int holding = 0;
  int shrinking = 0;
  float last = burst.localScale().z;
  for (int i = 0; i < 200; ++i) {
    frames(1);
    const float z = burst.localScale().z;
    if (z > last) ++growing;
    if (z == last && z > 0.0f) ++holding;
    if (z < last) ++shrinking;
    last = z;
  }
  EXPECT_EQ(growing, 14);
  // The hold counts from the frame that reached full size; the frame that completes a second of it
  // already shrinks.
  EXPECT_EQ(holding, 62);
  EXPECT_EQ(shrinking, 17);
  EXPECT_FLOAT_EQ(burst.localPosition().y, -103.51f);
}

TEST_F(ManageWayringTest, SequencesStepOnTheSharedAccumulator) {
  loadHome();
  frames(1, kDyadicFrame);
  gate().horizon.delta = 0.0f;
  gate().status.beginOpening();
  // 0.05 s a step at 1/32 s a frame: a step every second frame; the frame of step 14 opens the horizon.
  std::vector<std::string> seen;
  for (int i = 0; i < 28; ++i) {
    frames(1, kDyadicFrame);
    seen.push_back(materialOf("Cylinder"));
  }
  EXPECT_EQ(seen[0], "Materials/Opening/Opening000");
  EXPECT_EQ(seen[1], "Materials/Opening/Opening001");
  EXPECT_EQ(seen[25], "Materials/Opening/Opening013");
  EXPECT_EQ(seen[27], "Materials/Opening/Opening014");
  EXPECT_TRUE(gate().status.GateOpen());
  EXPECT_FALSE(gate().status.openGate());
  // The open horizon adds its frame to the accumulator the opening just emptied: 0.1 s a step is then
  // three frames away, and four frames a step after that; up to 28 and back down.
  std::vector<int> steps;
  for (int i = 0; i < 4 * 30; ++i) {
    frames(1, kDyadicFrame);
    steps.push_back(gate().horizon.VortexMatOpen);
  }
  EXPECT_EQ(steps[1], 0);
  EXPECT_EQ(steps[2], 1);
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Horizon/Horizon" + std::to_string(steps.back()));
  EXPECT_EQ(steps[2 + 4 * 27], 28);
  EXPECT_EQ(steps[2 + 4 * 28], 27);
  EXPECT_TRUE(gate().horizon.Sens);

  // Closing: the first three steps play the closing sound, step 19 darkens the light, 24 is idle.
  gate().status.beginClosing();
  gate().horizon.VortexMatClosing = 0;
  gate().horizon.delta = 0.0f;
  frames(1, kDyadicFrame);
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Closing/Closing000");
  EXPECT_TRUE(playing("CloseGate"));
  for (int i = 0; i < 4 * 24; ++i) frames(1, kDyadicFrame);
  EXPECT_FALSE(gate().status.ClosingGate());
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Other/Water4Advanced");
  EXPECT_FLOAT_EQ(object("BlueLight").getComponent<engine::Light>()->intensity(), 0.0f);
}

TEST_F(ManageWayringTest, GlyphsCanBeEnteredWhileTheGateCloses) {
  // Dialled from the start point, the tutorial closed, while the horizon closes as it does on arrival.
  loadHome();
  closeTutorial();
  gate().status.beginClosing();
  frames(1);
  dial({9});
  EXPECT_TRUE(gate().status.ClosingGate());
  EXPECT_EQ(gate().dial.AdressCount, 1);
}

TEST_F(ManageWayringTest, RefreshPicksUpAReplacedObjectOnTheNextFrame) {
  loadHome();
  frames(1);
  engine::SceneObject& old = object("Cylinder");
  engine::SceneObject& replacement = scene().instantiate(old, old.parent());
  scene().destroy(old);
  frames(1);  // the old one lasts to the end of this frame
  frames(1);
  EXPECT_EQ(gate().horizon.Cylinder.get(), replacement.getComponent<engine::Renderer>());
  gate().status.beginClosing();
  frames(1);
  EXPECT_EQ(replacement.getComponent<engine::Renderer>()->material()->path(), "Materials/Closing/Closing000");
}

TEST_F(ManageWayringTest, HorizonMaterialsFollowWhatIsStoredAtTheirPathsOnTheNextFrame) {
  // A fresh engine whose content has no gate materials: every load misses.
  engine_.scenes().add("Bare",
                       [](engine::Scene& s) { s.createObject("Wayring").addComponent<ManageWayring>(); });
  engine_.loadScene("Bare");
  frames(1);
  EXPECT_FALSE(gate().horizon.Opening[0]);
  // A miss turns into the material once one is stored at its path...
  auto& res = engine_.resources();
  auto first = res.add("Materials/Opening/Opening000", std::make_unique<engine::Material>("First"));
  frames(1);
  EXPECT_EQ(gate().horizon.Opening[0].get(), first.get());
  // ...and a material replaced at its path (either separator) is replaced in the gate too.
  auto second = res.add("Materials\\Opening\\Opening000", std::make_unique<engine::Material>("Second"));
  ASSERT_FALSE(first);
  frames(1);
  EXPECT_EQ(gate().horizon.Opening[0].get(), second.get());
  EXPECT_FALSE(gate().horizon.Closing[23]);
  // A field another component overwrote gets the loaded material back on the next frame.
  gate().horizon.Opening[0] = {};
  frames(1);
  EXPECT_EQ(gate().horizon.Opening[0].get(), second.get());
}

TEST_F(ManageWayringTest, MissingObjectsDoNotBringTheGateDown) {
  engine_.scenes().add("Bare",
                       [](engine::Scene& s) { s.createObject("Wayring").addComponent<ManageWayring>(); });
  engine_.loadScene("Bare");
  gate().status.beginClosing();
  gate().status.finishOpening();
  ASSERT_TRUE(enterGlyph(gate(), 3));
  frames(30);
  EXPECT_EQ(gate().dial.AdressCount, 1);
}

}  // namespace
}  // namespace game
