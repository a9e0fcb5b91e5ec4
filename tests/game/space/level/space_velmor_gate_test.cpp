/*
 * Drives the space gate through whole visits: the first closing, a dial by hand or by button, the
 * opening, the open horizon and the closing again, and also the restart and the reinforcements.
 * Most tests load the level, wait until the first closing has run out, dial seven glyphs and step
 * frames until the gate opens. They judge it by the material paths on its meshes, by the shared
 * gate state and by log lines. Many of the expected numbers are frame counts, so the frame time
 * passed to each step matters.
 */
#include "game/space/level/space_velmor_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "game/core/stored_keys.h"
#include "game/space/framework/damage/health_recharger.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/level/space_gate_fixture.h"

namespace game::testing {
namespace {

namespace names = space_gate_names;

// The path tables may use backslashes while the materials report forward slashes, so expected
// paths go through here before they are compared.
std::string slashed(std::string_view path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}
std::string closing(int k) {
  return slashed(names::numbered().closing[k]);
}
std::string opening(int k) {
  return slashed(names::numbered().opening[k]);
}
std::string horizon(int k) {
  return slashed(names::numbered().horizon[k]);
}
const std::string kLitGlyph = "Materials/Other/SpaceGlyphLit";
const std::string kIdleGlyph = slashed(names::kAuto26);
// Seven different glyphs, as a repeat would not count and the dial would stop at six. Glyph 29,
// one past the last, must stay out of the list because a test uses it as the eighth.
constexpr std::array<int, kFullDial> kSeven = {3, 36, 17, 9, 22, 1, 28};

class SpaceGateTest : public SpaceGateFixture {
 protected:
  float blueLight() { return component<engine::Light>(std::string(names::kBlueLight)).intensity(); }
  std::string chevronLook(int pair, int side) { return materialOf(names::numbered().chevron[pair][side]); }
  // Waits for the first closing to end before it dials, and returns without waiting for the
  // opening; callers add untilOpen().
  void dialSeven() {
    untilIdle();
    dialByHand({kSeven.begin(), kSeven.end()});
  }
};

TEST_F(SpaceGateTest, EveryVisitBeginsWithTheClosingAndClearsTheDeathFlag) {
  engine_.settings().setString(keys::kSkarvelDeath, flags::kTrue);
  // Leftovers of an earlier visit, an unfinished dial and an open gate, which the start of the new
  // visit has to clear.
  s().dial.AdressCount = 5;
  s().status.beginOpening();
  s().status.finishOpening();  // left open by an earlier visit
  loadLevel();
  frames(1);
  EXPECT_EQ(stored(keys::kSkarvelDeath), "False");
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_FALSE(s().status.GateOpen());
  EXPECT_EQ(horizonLook(), closing(0));
  EXPECT_TRUE(playing(names::kCloseGate));
  EXPECT_FLOAT_EQ(blueLight(), 0.35f);
  // One material each 0.1 s: 1/32 s frames step every fourth frame.
  std::vector<std::string> seen{horizonLook()};
  while (s().status.ClosingGate()) {
    // At 1/32 s three frames make 0.09375 s, just short of the 0.1 s step, so the material changes
    // on the fourth.
    frames(1, 1.0f / 32.0f);
    if (horizonLook() != seen.back()) seen.push_back(horizonLook());
    // The blue light burns at 0.35 up to material 18 and is out from 19 on, before the closing has
    // ended.
    if (s().horizon.VortexMat == 18) {
      EXPECT_FLOAT_EQ(blueLight(), 0.35f);
    }
    if (s().horizon.VortexMat == 19) {
      EXPECT_FLOAT_EQ(blueLight(), 0.0f);
    }
  }
  // Materials are noted on a change, starting with the one from the first frame, so 25 entries
  // mean that none was skipped.
  ASSERT_EQ(seen.size(), 25u);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(seen[k], closing(k));
  EXPECT_EQ(chevronLook(0, 0), slashed(names::kNormal));
  EXPECT_EQ(buttonPicture(), "Images/Ferme2");
  EXPECT_GE(logCount("je suis la aussi "), 1);
  EXPECT_EQ(stored(keys::kReallyInvisible), "False");
}

TEST_F(SpaceGateTest, SevenDifferentGlyphsOpenAndARepeatCountsOnce) {
  loadLevel();
  untilIdle();
  // Seven presses but six different glyphs, because 36 is pressed twice.
  dialByHand({kSeven[0], kSeven[1], kSeven[1], kSeven[2], kSeven[3], kSeven[4], kSeven[5]});
  EXPECT_EQ(s().dial.AdressCount, 6) << "the repeated glyph counted once";
  EXPECT_EQ(glyphLook(kSeven[1]), kLitGlyph);
  EXPECT_FALSE(s().status.openGate());
  pressGlyph(kSeven[6]);
  EXPECT_EQ(s().dial.AdressCount, 7);
  // pressGlyph() runs two frames after the tap, so either the opening or the open state is
  // accepted.
  EXPECT_TRUE(s().status.openGate() || s().status.GateOpen());
  EXPECT_EQ(chevronLook(8, 1), slashed(names::kWhite));
  EXPECT_EQ(buttonPicture(), "Images/Ouvert2");
  pressGlyph(kSeven[6] + 1);
  EXPECT_EQ(s().dial.AdressCount, 7) << "an eighth glyph is not taken";
  EXPECT_NE(glyphLook(kSeven[6] + 1), kLitGlyph);
}

// The opening shows its fourteen materials one step each, at most one a frame: slower frames
// make it slower.
struct OpeningCase {
  const char* name;
  float frameTime;
  // Frames from the last tap until the gate is open.
  int frames;
  // Whether the first opening material stays on the horizon long enough to be seen after a frame.
  bool showsFirst;
};
class SpaceGateOpeningTest : public SpaceGateTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(SpaceGateOpeningTest, FourteenStepsThenOpen) {
  loadLevel();
  untilIdle();
  // The seventh glyph is left for a bare tap below, because pressGlyph() would run two frames at
  // the default rate and upset the count.
  dialByHand({kSeven.begin(), kSeven.end() - 1});
  // Empties the time left over from the closing; otherwise the first step would come early and the
  // count would depend on that remainder.
  s().horizon.delta = 0.0f;
  keys().tap(engine::Vec2(engine::findMainCamera(scene())->worldToScreenPoint(
      object(std::string(names::kGlyphMeshes[kSeven.back()])).position())));
  std::vector<std::string> seen;
  int n = 0;
  while (!s().status.GateOpen()) {
    frames(1, GetParam().frameTime);
    ++n;
    if (s().status.openGate() && (seen.empty() || seen.back() != horizonLook()))
      seen.push_back(horizonLook());
  }
  // At 1/64 s a step needs four frames, so 14 x 4 = 56. At 1/16 s or 0.2 s every frame makes one
  // step and no more, so both take 14.
  EXPECT_EQ(n, GetParam().frames);
  // A frame as long as a step or longer steps at once: the first material shows only at faster rates.
  std::vector<std::string> expected;
  for (int k = GetParam().showsFirst ? 0 : 1; k < 14; ++k) expected.push_back(opening(k));
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(playing(names::kOpenGate));
}
INSTANTIATE_TEST_SUITE_P(FrameRates, SpaceGateOpeningTest,
                         ::testing::Values(OpeningCase{"Sixteenth", 1.0f / 16.0f, 14, false},
                                           OpeningCase{"SixtyFourth", 1.0f / 64.0f, 56, true},
                                           OpeningCase{"FiveFramesASecond", 0.2f, 14, false}),
                         [](const ::testing::TestParamInfo<OpeningCase>& c) {
                           // The name becomes the suffix of the generated test's name, so it must
                           // be unique and hold no spaces or punctuation.
                           return std::string(c.param.name);
                         });

TEST_F(SpaceGateTest, BurstGrowsHoldsShrinksAndParks) {
  loadLevel();
  dialSeven();
  untilOpen();
  engine::SceneObject& front = object(std::string(names::kBurstFront));
  engine::SceneObject& back = object(std::string(names::kBurstBack));
  int growing = 0;
  while (front.localScale().z < 0.8f) {
    frames(1, 1.0f / 16.0f);
    ++growing;
  }
  // 14 frames of 1/16 s bring the depth to about 0.84, the first value past the 0.8 at which the
  // loop stops.
  EXPECT_EQ(growing, 14);
  EXPECT_NEAR(front.localScale().z, 0.84f, 1e-4f);
  EXPECT_FLOAT_EQ(back.localScale().z, front.localScale().z);
  EXPECT_FLOAT_EQ(front.localPosition().y, 0.0f);
  // 14 more frames, two short of the full second, so the burst must still have its size.
  seconds(0.875f, 1.0f / 16.0f);
  EXPECT_NEAR(front.localScale().z, 0.84f, 1e-4f) << "held for a second";
  int shrinking = 0;
  while (front.localScale().z > 0.0f) {
    frames(1, 1.0f / 16.0f);
    ++shrinking;
  }
  // The count takes in what was left of the hold, so 17 is not the length of the shrinking alone.
  EXPECT_EQ(shrinking, 17);
  // Parking takes one more frame after the depth reaches 0; the two halves then move the same
  // distance to opposite sides.
  frames(1, 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(front.localPosition().y, -103.51f);
  EXPECT_FLOAT_EQ(back.localPosition().y, 103.51f);
}

TEST_F(SpaceGateTest, OpenHorizonPingPongsAndClosesItselfOnceAfterThreeMinutes) {
  loadLevel();
  dialSeven();
  untilOpen();
  EXPECT_TRUE(gateOnRadar());
  std::vector<int> counter;
  // Allows four frames of 1/32 s for each of 70 steps, enough for the 60 values read below.
  for (int i = 0; i < 70 * 4; ++i) {
    frames(1, 1.0f / 32.0f);
    if (counter.empty() || counter.back() != s().horizon.VortexMat) counter.push_back(s().horizon.VortexMat);
  }
  ASSERT_GE(counter.size(), 60u);
  EXPECT_EQ(counter[1], 1);
  // The counter climbs to 28, turns, and falls to 1 at index 28 + 27 = 55. It turns again there,
  // so it does not go back to 0.
  EXPECT_EQ(counter[28], 28);
  EXPECT_EQ(counter[29], 27);
  EXPECT_EQ(counter[55], 1);
  EXPECT_EQ(counter[56], 2);
  EXPECT_TRUE(playing(names::kVortexLoop));
  EXPECT_EQ(horizonLook(), horizon(s().horizon.VortexMat));

  // The gate has already been open for the frames above, so the wait is worked out from its own
  // clock: one frame short of 180 s it is open, and the next frame shuts it.
  const float open = manager().deltaopen;
  seconds(180.0f - open - 1.0f / 32.0f, 1.0f / 32.0f);
  EXPECT_TRUE(s().status.GateOpen());
  frames(1, 1.0f / 32.0f);
  EXPECT_FALSE(s().status.GateOpen());
  EXPECT_TRUE(s().status.ClosingGate());
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_EQ(glyphLook(kSeven[0]), kIdleGlyph);
  const int closings = logCount("je suis la aussi ");
  seconds(3.0f, 1.0f / 32.0f);
  EXPECT_FALSE(s().status.ClosingGate());
  EXPECT_EQ(logCount("je suis la aussi "), closings + 1);
  EXPECT_EQ(horizonLook(), closing(24));
  EXPECT_EQ(chevronLook(4, 0), slashed(names::kNormal));
  EXPECT_EQ(buttonPicture(), "Images/Ferme2");
  EXPECT_FALSE(gateOnRadar());
  // Runs past a further three minutes to show that the clock does not start a second closing on a
  // shut gate.
  seconds(200.0f, 0.25f);
  EXPECT_EQ(logCount("je suis la aussi "), closings + 1) << "closed once";
  // Every glyph can be pressed again, the ones of the last dial too.
  dialByHand({kSeven.begin(), kSeven.end()});
  EXPECT_EQ(s().dial.AdressCount, 7);
}

TEST_F(SpaceGateTest, ANewDialAfterTheHorizonWasEnteredStillOpens) {
  loadLevel();
  dialSeven();
  untilOpen();
  while (s().horizon.VortexMat != 17) frames(1);
  // As the horizon's trigger leaves the gate when a ship flies in: the counter stays where it was.
  s().status.shutHorizon();
  s().dial.AdressCount = 0;
  // None of these glyphs was in the first dial; one that was would be ignored if its flag were
  // still set.
  dialByHand({2, 4, 6, 8, 10, 12, 14});
  // A full opening takes 56 frames at this rate, so a gate already open here has not run through
  // all the materials.
  frames(2);
  EXPECT_TRUE(s().status.GateOpen()) << "a counter left past the opening's last material ends the opening";
}

TEST_F(SpaceGateTest, AutomaticDialLightsItsGlyphsOneASecondAndASecondPressCloses) {
  loadLevel();
  untilIdle();
  manager().FuncAutoDial();
  // Glyph 5 comes twice, yet the count still reaches 7: this dial counts its steps, while a dial
  // by hand skips a repeated glyph.
  const std::array<int, 7> glyphs = {1, 5, 12, 20, 5, 30, 10};
  for (int step = 1; step <= 7; ++step) {
    seconds(1.0f);
    EXPECT_EQ(s().dial.AdressCount, step);
    EXPECT_EQ(glyphLook(glyphs[step - 1]), kLitGlyph) << names::kGlyphMeshes[glyphs[step - 1]];
    if (step < 7) {
      EXPECT_FALSE(s().status.openGate());
    }
  }
  frames(1);
  EXPECT_TRUE(s().status.openGate());
  EXPECT_EQ(buttonPicture(), "Images/Ouvert2");
  EXPECT_FALSE(s().dial.Touch[1]) << "the automatic dial sets no glyph flags";
  untilOpen();
  frames(4);
  manager().FuncAutoDial();
  EXPECT_TRUE(s().status.ClosingGate());
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_FALSE(x().Sequenceengaged);
  // One closing material each 0.1 s frame; the first frame also runs the horizon's last open step on
  // the accumulator the two share, so the closing starts one material on.
  s().horizon.delta = 0.0f;
  int n = 0;
  // The button's picture changes when the closing ends; the limit of 100 keeps a closing that
  // never ends from hanging the test.
  while (buttonPicture() != "Images/Ferme2" && n < 100) {
    frames(1, 0.1f);
    ++n;
  }
  // 24 steps lead from the first closing material to the 25th, and one has already been taken,
  // which leaves 23.
  EXPECT_EQ(n, 23);
  EXPECT_EQ(horizonLook(), closing(24));
  EXPECT_FALSE(s().status.ClosingGate());
}

TEST_F(SpaceGateTest, AutomaticDialButtonDoesNothingWhileBusyOrOnAHandDialledGate) {
  loadLevel();
  untilIdle();
  manager().FuncAutoDial();
  seconds(2.0f);
  manager().FuncAutoDial();  // its own dial runs
  // 7.125 s after the first press: the seven glyphs are lit and the opening, about 0.875 s long at
  // this rate, is still running.
  seconds(5.125f);
  ASSERT_TRUE(s().status.openGate());
  manager().FuncAutoDial();  // opening
  EXPECT_TRUE(s().status.openGate());
  EXPECT_FALSE(s().status.ClosingGate());
  untilOpen();
  seconds(1.0f);
  EXPECT_EQ(s().dial.AdressCount, 7) << "one dial ran";

  // A gate dialled by hand is not the button's to close.
  x().Sequenceengaged = false;
  manager().FuncAutoDial();
  EXPECT_TRUE(s().status.GateOpen());
  EXPECT_FALSE(s().status.ClosingGate());
}

TEST_F(SpaceGateTest, AutomaticDialWhileCloakedLeavesHandLitGlyphsLit) {
  loadLevel();
  untilIdle();
  pressGlyph(2);
  s().story.ReallyInvisible = true;
  // Starting the dial throws away the count of the hand-pressed glyph; while the ship is cloaked
  // that glyph's lit material stays.
  manager().FuncAutoDial();
  EXPECT_EQ(s().dial.AdressCount, 0) << "the dial counts from 0";
  EXPECT_EQ(glyphLook(2), kLitGlyph);
  frames(1);
  EXPECT_EQ(stored(keys::kReallyInvisible), "True");
  s().story.ReallyInvisible = false;
  pressGlyph(3);
  manager().FuncAutoDial();  // still its own dial: nothing
  // The 1 comes from glyph 3. A second start would have set the count back to 0, and the dial's
  // own first glyph is not due for a second.
  EXPECT_EQ(s().dial.AdressCount, 1);
}

TEST_F(SpaceGateTest, PlayerShipDestroyedRestartsTheLevelFiveSecondsLater) {
  loadLevel();
  // Kept to compare by address, because the reloaded level has the same name as this one.
  const engine::Scene* visit = engine_.activeScene();
  // Another vehicle's end must not set the flag; the player's sets it at once, and the next frame
  // takes it back and starts the wait.
  component<zeltra::Vehicle>("EnemyFighter").Destroy();
  EXPECT_EQ(stored(keys::kSkarvelDeath), "False");
  component<zeltra::Vehicle>(std::string(names::kPlayerVehicle)).Destroy();
  EXPECT_EQ(stored(keys::kSkarvelDeath), "True");
  frames(1);
  EXPECT_EQ(stored(keys::kSkarvelDeath), "False");
  EXPECT_EQ(x().SkarvelDeath, "False");
  // With the frame above this makes about 4.95 s, just under the five; the 0.125 s that follow
  // cross it.
  seconds(4.9375f);
  EXPECT_EQ(engine_.activeScene(), visit);
  seconds(0.125f);
  EXPECT_NE(engine_.activeScene(), visit) << "the level was loaded again";
  EXPECT_EQ(engine_.activeScene()->name(), scenes::kSpace);
  EXPECT_EQ(logCount("True"), 1) << "one destruction, one restart";
}

TEST_F(SpaceGateTest, ReinforcementsArriveOncePerVisitFiveSecondsAfterTheFirstShipIsGone) {
  loadLevel();
  frames(2);
  EXPECT_FALSE(playing(names::kHyperWindow));
  object(std::string(names::kFirstCapitalShip)).setActive(false);
  frames(1);
  EXPECT_TRUE(playing(names::kHyperWindow));
  engine::SceneObject& first = object(std::string(names::kReinforcement1));
  engine::SceneObject& second = object(std::string(names::kReinforcement2));
  // Moved after the call has gone out, to show that the arrival uses the ship's place at that
  // later moment.
  object(std::string(names::kPlayerVehicle)).setLocalPosition({5.0f, 6.0f, 7.0f});
  seconds(4.9375f);
  EXPECT_EQ(first.localPosition(), engine::Vec3(0.0f));
  EXPECT_FALSE(component<zeltra::Trackable>(std::string(names::kReinforcementRadar1)).activated);
  seconds(0.125f);
  // The first arrives 250 above the player, 6 + 250 = 256; the second is also 1500 to the side, 5
  // - 1500 = -1495.
  EXPECT_EQ(first.localPosition(), engine::Vec3(5.0f, 256.0f, 7.0f));
  EXPECT_EQ(second.localPosition(), engine::Vec3(-1495.0f, 256.0f, 7.0f));
  EXPECT_TRUE(component<zeltra::Trackable>(std::string(names::kReinforcementRadar1)).activated);
  EXPECT_TRUE(component<zeltra::Trackable>(std::string(names::kReinforcementRadar2)).activated);

  // Put back at the origin so that a second arrival would show when the capital ship returns and
  // vanishes again.
  first.setLocalPosition(engine::Vec3(0.0f));
  object(std::string(names::kFirstCapitalShip)).setActive(true);
  frames(2);
  object(std::string(names::kFirstCapitalShip)).setActive(false);
  seconds(6.0f);
  EXPECT_EQ(first.localPosition(), engine::Vec3(0.0f)) << "once per visit";

  // The next visit starts with the one-time flags cleared.
  x().Sequenceengaged = true;
  engine_.loadScene(scenes::kSpace);
  EXPECT_FALSE(x().OneTime);
  EXPECT_FALSE(x().Sequenceengaged);
  frames(2);
  // Destroyed this time instead of switched off, which must count as gone too. The player is back
  // at its starting place, so the height is 20 + 250 = 270.
  scene().destroy(object(std::string(names::kFirstCapitalShip)));
  seconds(5.125f);
  EXPECT_EQ(object(std::string(names::kReinforcement1)).localPosition(),
            engine::Vec3(10.0f, 270.0f, -300.0f));
}

TEST_F(SpaceGateTest, NoFirstCapitalShipNoReinforcements) {
  loadLevel();
  object(std::string(names::kFirstCapitalShip)).setActive(false);
  seconds(6.0f);
  // The flag is set by this visit, so finding it false in the next shows that the load cleared it
  // and that nothing set it again.
  ASSERT_TRUE(x().OneTime);
  // The next visit has no first capital ship at all.
  load(std::string(scenes::kSpace), [](engine::Scene& scene) {
    // The extra step runs after the level's own pieces are made, so renaming the ship there leaves
    // nothing under the name the gate looks for.
    buildSpaceGateLevel(
        scene, [](engine::Scene& sc) { sc.findObject(names::kFirstCapitalShip)->setName("Elsewhere"); });
  });
  seconds(6.0f);
  EXPECT_FALSE(x().OneTime);
  EXPECT_FALSE(playing(names::kHyperWindow));
}

// A component of the family that starts its object late repeats the manager's start step.
class LateStarter : public engine::ComponentOf<LateStarter> {
 public:
  void onStart() override { SpaceVelmorGate::startGate(*this, own); }
  // Each starter keeps its own preload here, apart from the manager's, while the gate's state is
  // shared.
  SpaceGateInstance own;
};

TEST_F(SpaceGateTest, ALateStartClosesAnOpenGateAndLetsTheReinforcementsComeAgain) {
  loadLevel([](engine::Scene& scene) {
    engine::SceneObject& late = scene.createObject("LateRecharger");
    late.addComponent<LateStarter>();
    // Switched off while the level is built, so onStart waits until the test switches the object
    // on.
    late.setActive(false);
  });
  dialSeven();
  untilOpen();
  object(std::string(names::kFirstCapitalShip)).setActive(false);
  seconds(6.0f);
  ASSERT_TRUE(x().OneTime);
  object(std::string(names::kReinforcement1)).setLocalPosition(engine::Vec3(0.0f));
  // Near the top of the open horizon's run, above the closing's last material.
  while (s().horizon.VortexMat != 27) frames(1);

  object("LateRecharger").setActive(true);
  frames(1);
  EXPECT_FALSE(s().status.GateOpen());
  // The closing begun on a counter past its last material ends at once, on that material.
  EXPECT_FALSE(s().status.ClosingGate());
  EXPECT_EQ(horizonLook(), closing(24));
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_TRUE(component<LateStarter>("LateRecharger").own._asyncOperation) << "its own preload";
  EXPECT_EQ(component<LateStarter>("LateRecharger").own._sceneName, scenes::kHomeWorld);
  // The capital ship is still switched off, so once the late start has cleared the one-time flag
  // the call goes out again and the reinforcements come five seconds later.
  seconds(5.125f);
  EXPECT_NE(object(std::string(names::kReinforcement1)).localPosition(), engine::Vec3(0.0f));
}

TEST_F(SpaceGateTest, EveryComponentThatRepeatsTheStartPreloadsTheHomeWorldAgain) {
  loadLevel([](engine::Scene& scene) {
    scene.createObject("Gimbal1").addComponent<LateStarter>();
    scene.createObject("Gimbal2").addComponent<LateStarter>();
  });
  frames(1);
  // The home world is not in this test's catalog, so each preload is refused with a line of its own.
  EXPECT_EQ(logCount("Scene \"Ancient_Egypt_U5\" is not registered; staying in the current scene"), 3);
}

// The framework's gimbals and health rechargers reach the gate's steps through the seam the program fills
// at start, as the level's own companions call them: a gimbal and a recharger preload the home world as
// the manager does, a targeting gimbal only repeats the creation step.
TEST_F(SpaceGateTest, TheFrameworksGimbalsAndRechargersRepeatTheGatesStepsThroughTheLevelsSeam) {
  loadLevel([](engine::Scene& scene) {
    scene.createObject("Turret").addComponent<zeltra::GimbalController>();
    scene.createObject("Sight").addComponent<zeltra::TargetingGimbal>();
    engine::SceneObject& shield = scene.createObject("Shield");
    shield.addComponent<zeltra::HealthRecharger>().damageable =
        engine::Handle<zeltra::Damageable>(&shield.addComponent<zeltra::Damageable>());
  });
  frames(1);
  // The manager, the gimbal and the recharger account for the three lines; the targeting gimbal
  // adds none.
  EXPECT_EQ(logCount("Scene \"Ancient_Egypt_U5\" is not registered; staying in the current scene"), 3);
  EXPECT_TRUE(component<zeltra::GimbalController>("Turret").own._asyncOperation);
  EXPECT_TRUE(component<zeltra::HealthRecharger>("Shield").own._asyncOperation);
  EXPECT_FALSE(component<zeltra::TargetingGimbal>("Sight").own._asyncOperation);

  // Any value but 0 would do, so that the reset shows. No frame runs before the check, so adding
  // the component must do the work by itself.
  s().horizon.VortexMat = 9;
  scene().createObject("LateSight").addComponent<zeltra::TargetingGimbal>();
  EXPECT_EQ(s().horizon.VortexMat, 0) << "the gate's creation step, run as the gimbal is added";
}

}  // namespace
}  // namespace game::testing
