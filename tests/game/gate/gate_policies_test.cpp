// The gate's policies that no world built so far uses, each on the forest's scene with the forest's row
// changed where the policy says.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/ui/text_label.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/gate/pointer_ray.h"
#include "game/worlds/planets/planet_gate_rows.h"
#include "scenes/kit/gate_world_kit.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The fixture and ProbeGate both reach the row through this one static, since the gate's
// constructor takes no argument to receive it by. It outlives each test, so a change stays until
// something writes the row again.
GateRow& probeRow() {
  static GateRow row;
  return row;
}

// A gate manager on the forest's state and the probe row.
class ProbeGate : public engine::ComponentOf<ProbeGate, FirstStyleManager> {
 public:
  ProbeGate() : ComponentOf(gateState(World::Forest), probeRow()) {}
};

constexpr std::string_view kProbeScene = "ProbeForest";
constexpr engine::Vec3 kStart{102.4f, -0.69f, 110.2f};
constexpr std::initializer_list<int> kHomeAddress = {26, 30, 21, 6, 28, 23, 20};
constexpr std::initializer_list<int> kForestAddress = {36, 17, 11, 27, 31, 22, 20};
constexpr float kHiddenY = -103.51f;

class GatePolicyTest : public testing::HomeWorldFixture {
 protected:
  // Copies the forest's row afresh, which drops the changes of the test before, and registers the
  // scene's builder. The gate is made when the scene loads, so a test changes row() first and
  // calls load() after.
  GatePolicyTest() {
    probeRow() = planetGateRow(World::Forest);
    engine_.scenes().add(std::string(kProbeScene), [](engine::Scene& scene) {
      const ::scenes::kit::GateWorldLayout layout =
          ::scenes::kit::gateWorldAround(World::Forest, kStart, {0.2f, 0.45f, 0.2f, 1.0f});
      ::scenes::kit::gateManager<ProbeGate>(scene, layout.gatePosition);
      ::scenes::kit::gateWorld(scene, layout);
      ::scenes::kit::gateWorldManagerPieces(scene, layout);
    });
  }
  GateRow& row() { return probeRow(); }
  WorldGateState& s() { return gateState(World::Forest); }
  // Loads the probe world and lets the arrival's closing run out.
  void load() {
    // The gate is still closing when the player arrives; three seconds are enough for that to end,
    // and the assertion checks that they were.
    engine_.loadScene(kProbeScene);
    seconds(3.0f);
    ASSERT_FALSE(s().status.ClosingGate());
  }
  void enter(std::initializer_list<int> glyphs) { enterGlyphs(s(), glyphs); }
  // This name hides the base's method, so the call is qualified: without that, only this one,
  // which takes no arguments, would be found.
  void untilLocked() { HomeWorldFixture::untilLocked(s()); }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
};

TEST_F(GatePolicyTest, OpensByItselfAfterTheLockAndRefusesItsOwnAddressAtOnce) {
  row().opening.by = OpeningPolicy::By::ItselfAfterLock;
  load();
  enter(kHomeAddress);
  untilLocked();
  tap("Center");  // no centre key on such a gate
  // Stops a tenth of a second short of the two delays added together; the 0.2 seconds that follow
  // pass the mark by as much, so the opening is pinned to a tenth either side.
  seconds(row().opening.lockSoundDelay + row().opening.openDelay - 0.1f);
  EXPECT_FALSE(s().status.openGate());
  seconds(0.2f);
  EXPECT_TRUE(s().status.openGate() || s().status.GateOpen());
  EXPECT_TRUE(playing("OpenGate"));

  s().status.requestReset();
  seconds(3.0f);
  enter(kForestAddress);
  tap("Center");  // the refusal waits for a frame on which the ray hits something
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_TRUE(s().dial.TotalAdress.empty());
  EXPECT_TRUE(playing("KelpadFail"));
  seconds(8.0f);
  EXPECT_FALSE(s().status.openGate());
}

TEST_F(GatePolicyTest, OwnAddressFromOutsideIsRefusedOnceThePointerRestsOnACollider) {
  row().opening.by = OpeningPolicy::By::ItselfAfterLock;
  load();
  engine::ScriptedInput& input = *engine::scriptedInput(engine_);
  input.movePointer({1.0f, engine::screenSize(engine_).y - 1.0f});  // the top corner: sky
  frames(1);
  // If the ray met something up here, the address would be refused at once and the count below
  // would fail for the wrong reason.
  ASSERT_FALSE(objectUnderPointer(engine_));
  enter(kForestAddress);  // the row's own address, as the automatic dialer enters it
  frames(3);
  EXPECT_EQ(s().dial.AdressCount, 7) << "no hit, no refusal";

  // No press: the hit alone refuses it.
  const engine::Vec3 centre =
      engine::findMainCamera(scene())->worldToScreenPoint(object("Center").position());
  input.movePointer(engine::Vec2(centre));
  frames(1);
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_TRUE(playing("KelpadFail"));
}

// A closed iris does not stop the opening itself: the gate still reaches GateOpen,
// GateOpenWithIris notes how it opened, and Vortex0 neither moves nor grows.
TEST_F(GatePolicyTest, ClosedIrisRecordsTheOpeningAndHoldsBackTheBurst) {
  row().opening.by = OpeningPolicy::By::ItselfAfterLock;
  row().burst.irisHoldsBack = true;
  irisState().IrisStatus = flags::kIrisClosed;
  load();
  enter(kHomeAddress);
  untilLocked();
  seconds(2.6f);
  ASSERT_TRUE(s().status.openGate());
  EXPECT_TRUE(s().status.GateOpenWithIris());
  for (int i = 0; i < 120 && !s().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(s().status.GateOpen());
  const float scale = object("Vortex0").localScale().z;
  frames(30);
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, kHiddenY);
  EXPECT_FLOAT_EQ(object("Vortex0").localScale().z, scale);

  s().status.requestReset();
  s().status.beginClosing();
  seconds(3.0f);
  EXPECT_FALSE(s().status.GateOpenWithIris()) << "the closing's end clears it";
}

// The turn follows the number of glyphs entered, one a frame: with one glyph four frames add 4 to
// ro, with two they take 4 away, with three they add again. Between these, stoplock holds ro
// still.
TEST_F(GatePolicyTest, RingAlternatesWithTheCountAndTheStopLockHoldsIt) {
  row().ring.turn = RingPolicy::Turn::Alternating;
  row().ring.stopLockGuard = true;
  load();
  auto turnOver = [this](int frameCount) {
    const float before = s().dial.ro;
    frames(frameCount);
    return s().dial.ro - before;
  };
  enter({1});
  EXPECT_FLOAT_EQ(turnOver(4), 4.0f);
  enter({2});
  EXPECT_FLOAT_EQ(turnOver(4), -4.0f);
  s().dial.stoplock = true;
  EXPECT_FLOAT_EQ(turnOver(4), 0.0f);
  s().dial.stoplock = false;
  enter({3});
  EXPECT_FLOAT_EQ(turnOver(4), 4.0f);
  enter({4, 5, 6, 7});
  s().dial.stoplock = true;  // the seventh glyph's turn is not held
  untilLocked();
  EXPECT_FLOAT_EQ(s().dial.ro, 360.0f);
}

// Each case checks two things: the gate closes by itself two seconds after it opened, and the open
// time of a second opening outlasts its closing only with keptThroughIntro set and FirstTime at
// "ScenarioEnCours".
TEST_F(GatePolicyTest, OpenGateClosesItselfAndTheOpenTimeRestartsAfterTheIntro) {
  struct Case {
    bool keptThroughIntro;
    std::string_view FirstTime;
    bool timeKept;
  };
  const Case cases[] = {{false, "", false}, {true, "ScenarioEnCours", true}, {true, "False", false}};
  for (const Case& c : cases) {
    resetGateStates();
    row().sequences.autoClose =
        SequencePolicy::AutoClose{.after = 2.0f, .keptThroughIntro = c.keptThroughIntro};
    load();
    s().story.FirstTime = std::string(c.FirstTime);
    enter({9});
    // Puts the gate straight into its open state, with no lock or opening to wait for, so the two
    // seconds count from here: still open at 1.9, closing at 2.1.
    s().status.finishOpening();
    seconds(1.9f);
    ASSERT_TRUE(s().status.GateOpen());
    seconds(0.2f);
    EXPECT_TRUE(s().status.ClosingGate());
    EXPECT_FALSE(s().status.GateOpen());
    EXPECT_EQ(s().dial.AdressCount, 0) << "the dial is cleared as the closing begins";

    s().status.finishOpening();
    seconds(1.0f);
    s().status.requestReset();
    s().status.beginClosing();
    seconds(3.0f);
    ASSERT_FALSE(s().status.ClosingGate());
    // The second opening ran for about a second, so half a second tells a time that was kept from
    // one that was restarted.
    EXPECT_EQ(s().horizon.TimerGateOpen > 0.5f, c.timeKept) << c.FirstTime;
  }
}

TEST_F(GatePolicyTest, OpenLoopWithAnOffsetKeepsItsStepAcrossOpenings) {
  row().sequences.counters = SequencePolicy::Counters::Separate;
  row().sequences.horizonOffset = 1;
  row().sequences.openingRestartsOpenLoop = false;
  load();
  s().status.beginOpening();
  for (int i = 0; i < 100 && !s().status.GateOpen(); ++i) frames(1);
  int highest = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    frames(1);
    const int k = s().horizon.VortexMatOpen;
    highest = std::max(highest, k);
    // With an offset of 1, step 1 shows Horizon2 and the highest step, 27, shows Horizon28.
    if (k >= 1) {
      EXPECT_EQ(materialOf("Cylinder"), fmt::format("Materials/Horizon/Horizon{}", k + 1)) << k;
    }
  }
  EXPECT_EQ(highest, 27);
  const int step = s().horizon.VortexMatOpen;
  s().status.requestReset();
  s().status.beginClosing();
  seconds(3.0f);
  s().status.beginOpening();
  // Stops on the first frame that reports the gate open, before the loop has moved on, so the step
  // can be compared exactly.
  for (int i = 0; i < 100 && !s().status.GateOpen(); ++i) frames(1);
  EXPECT_EQ(s().horizon.VortexMatOpen, step) << "the next opening goes on from where the loop stood";
}

// Pairs count from zero: with firstManualPair at 1 the first glyph's lamp keeps its red material,
// and the second glyph's is the first to change.
TEST_F(GatePolicyTest, ManualDialLeavesTheFirstPairToOthersAndPlaysNoPressSound) {
  row().chevrons.firstManualPair = 1;
  row().chevrons.pressSounds = false;
  load();
  enter({1});
  frames(1);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L_Red");
  EXPECT_FALSE(playing("Press1"));
  EXPECT_TRUE(playing("StartRotate")) << "the ring still starts";
  enter({2});
  frames(1);
  EXPECT_EQ(materialOf("Lock_Light.003"), "Materials/Other/Wayring_Lock_L2");
}

TEST_F(GatePolicyTest, KeysWithoutADepthTableMeetAtZeroAndStayPressed) {
  row().keys.depthTable = false;
  row().keys.returnOnReset = false;
  load();
  EXPECT_FLOAT_EQ(s().dial.SymboleZ[12], 0.0f);
  enter({12});
  EXPECT_FLOAT_EQ(object("12").localPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(object("12Open").localPosition().z, 0.0f);
  // Pressed and resting depth are both 0 here, so a return would not show. The key is moved to
  // 0.25 first and must still be there after the reset.
  object("12").setLocalPosition({0.0f, 0.0f, 0.25f});
  s().status.requestReset();
  frames(1);
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_FLOAT_EQ(object("12").localPosition().z, 0.25f) << "the reset leaves pressed keys where they are";
}

// WaveMission goes by Story1Step and SwarmPhase by story2Step, neither minding the other's:
// SwarmPhase holds the keys at step 2, lets go at 3, and takes no notice of Story1Step at 1.
TEST_F(GatePolicyTest, StoryStepsThatHoldTheKeys) {
  struct Case {
    OpeningPolicy::StoryHold hold;
    int Story1Step;
    int story2Step;
    bool entered;
  };
  using H = OpeningPolicy::StoryHold;
  const Case cases[] = {{H::None, 1, 2, true},        {H::WaveMission, 1, 0, false},
                        {H::WaveMission, 0, 2, true}, {H::SwarmPhase, 0, 2, false},
                        {H::SwarmPhase, 0, 3, true},  {H::SwarmPhase, 1, 0, true}};
  for (const Case& c : cases) {
    resetGateStates();
    row().opening.keysHeldBy = c.hold;
    load();
    s().story.Story1Step = c.Story1Step;
    s().story.story2Step = c.story2Step;
    tap("12");
    EXPECT_EQ(s().dial.AdressCount == 1, c.entered)
        << static_cast<int>(c.hold) << c.Story1Step << c.story2Step;
    tap("Center");
    EXPECT_EQ(s().dial.AdressCount, 0) << "the centre key still answers";
  }
}

// The row stores this function and not a sound, so the sound is picked from the state handed in.
const SoundRef& openGateSound(const WorldGateState& s) {
  return s.horizon.OpenGate;
}

TEST_F(GatePolicyTest, LockSoundAndLinesOfTheRowNoStartMusicAndLookupsOfItsOwn) {
  constexpr SequencePolicy::StepLine kMarks[] = {{2, "two {}"}};
  constexpr GateLookup kOwn[] = {find<&StoryPart::NewMirekDialogue>("ObjectifText")};
  row().ring.lockSound = &openGateSound;
  row().ring.lockLog = "locked";
  row().sequences.openingFrameLog = "opening";
  row().sequences.closingStepLines = kMarks;
  row().startMusic = nullptr;
  row().frameLookups = kOwn;
  load();
  EXPECT_FALSE(playing("Music1"));
  frames(1);
  // The lookups shared by the gates write this same field, so it holds ObjectifText only if the
  // row's own lookups run after them.
  EXPECT_EQ(s().story.NewMirekDialogue.get(), object("ObjectifText").getComponent<engine::TextLabel>())
      << "found after the lookups every gate makes";
  enter(kHomeAddress);
  untilLocked();
  frames(20);
  EXPECT_TRUE(playing("OpenGate"));
  EXPECT_FALSE(playing("LockChevron"));
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "locked"), 1);
  tap("Center");
  frames(3);
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "opening"), 3) << "one a frame while it opens";
  s().status.requestReset();
  s().horizon.VortexMat = 0;
  s().status.beginClosing();
  seconds(3.0f);
  EXPECT_GT(std::count(logLines_.begin(), logLines_.end(), "two 2"), 0);
  // Step 2 may be logged more than once, so counts are compared: each line that begins with "two"
  // must be "two 2".
  EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(),
                          [](const std::string& l) { return l.starts_with("two"); }),
            std::count(logLines_.begin(), logLines_.end(), "two 2"));
}

TEST_F(GatePolicyTest, FixedDifficultyAndNoCameraButton) {
  row().opening.fixedDifficulty = difficulty::kEasy;
  row().panels.consoleProximity = false;
  store().setString(keys::kDifficulty, "Hard");
  load();
  EXPECT_EQ(s().dial.difficulty, "Easy");
  // The proximity check would put the button at x 721.2 or 1721.2, so a 5 that lasts two frames
  // shows that nothing places it.
  object("Oeil").setLocalPosition({5.0f, 250.0f, 0.0f});
  frames(2);
  EXPECT_FLOAT_EQ(object("Oeil").localPosition().x, 5.0f);
}

}  // namespace
}  // namespace game
