/*
 * Plays the snow world's scene frame by frame and checks what its ring, horizon, options page,
 * address book and cameras show. The tests write saved values to the store, load the scene, drive
 * it through key presses or direct edits of the shared gate state, and then compare materials,
 * lights, sounds and object positions. The state outlives a single scene load, so tests that load
 * several times reset it in between. Arrival starts a closing sequence, which tests that need a
 * quiet ring let run out first. The dialling rules and the horizon's timing are table driven, with
 * one row for each difficulty and address or frame rate.
 */
#include "game/worlds/snow/manage_wayring_snow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_row.h"
#include "game/gate/console_content.h"
#include "game/gate/glyph_entry.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/snow/snow_gate_row.h"

namespace game {
namespace {

using engine::Vec3;

// Seven distinct glyph numbers in dialling order. All three addresses end in 20, which the rule
// table relies on when it tries addresses that end in something else.
constexpr std::initializer_list<int> kOwnAddress = {31, 3, 18, 17, 8, 12, 20};
constexpr std::initializer_list<int> kHomeAddress = {26, 30, 21, 6, 28, 23, 20};
constexpr std::initializer_list<int> kHomeBaseAddress = {16, 12, 22, 5, 27, 33, 20};
constexpr std::string_view kLit = "Materials/Other/Wayring_Lock_L2";
constexpr std::string_view kUnlit = "Materials/Other/Wayring_Lock_L_Red";
constexpr std::string_view kIdle = "Materials/Other/Water4Advanced";
// Hidden pages are parked here rather than disabled, so a test for "hidden" compares positions.
constexpr Vec3 kAway{0.0f, -2000.0f, 0.0f};

// The helpers look objects up by name on each call, so they need a loaded scene in which that
// object carries the requested component. They keep no references, and so still work after a test
// loads the scene again.
class SnowGateTest : public testing::TravelFixture {
 protected:
  WorldGateState& s() { return ManageWayringSnow::state(); }
  void loadSnow() { load(scenes::kSnow); }
  // Lets the closing sequence every visit starts with run out.
  void afterArrival() {
    seconds(3.0f);
    // A fatal assertion in a helper leaves only the helper. The calling test runs on, so a failure
    // here can be followed by further ones in the test body.
    ASSERT_FALSE(s().status.ClosingGate());
  }
  void enter(std::initializer_list<int> glyphs) { enterGlyphs(s(), glyphs); }
  // The qualified name is needed because this overload without parameters hides the inherited one
  // that takes a state.
  void untilLocked() { HomeWorldFixture::untilLocked(s()); }
  ManageWayringSnow& manager() { return *object("Wayring").getComponent<ManageWayringSnow>(); }
  engine::Light& light(const std::string& name) { return *object(name).getComponent<engine::Light>(); }
  engine::SoundSource& sound(const std::string& name) {
    return *object(name).getComponent<engine::SoundSource>();
  }
  std::string text(const std::string& name) { return object(name).getComponent<engine::TextLabel>()->text; }
  bool cameraOn(const std::string& name) { return object(name).getComponent<engine::Camera>()->enabled(); }
};

TEST_F(SnowGateTest, FirstStartMarksTheWorldsAndClosesFromTheFirstMaterial) {
  loadSnow();
  const std::pair<std::string_view, std::string_view> stored[] = {
      {keys::kPlanetEgypt, "true"}, {keys::kPlanetForest, "true"}, {keys::kPlanetLave, "false"},
      {keys::kPlanetSnow, "true"},  {keys::kPlanetCave, "false"},  {keys::kPlanetDesert, "false"},
      {keys::kPlanetHunt, "false"}, {keys::kPlanetEarth, "false"}};
  // The default "absent" tells a key that was never written from one stored as "false".
  for (auto [key, value] : stored) EXPECT_EQ(store().getString(key, "absent"), value) << key;
  EXPECT_EQ(s().world.Invortex, "true");
  EXPECT_EQ(s().dial.difficulty, "Easy");

  frames(1);
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Closing/Closing000");
  EXPECT_TRUE(playing("CloseGate"));
  // Only changes of material are collected, so the list checks order and completeness, not how
  // long each step lasts. The horizon tests below check the durations.
  std::vector<std::string> shown{materialOf("Cylinder")};
  // The bound of 400 frames ends the loop if the closing never finishes; the comparison of the
  // lists then fails instead of the test hanging.
  for (int i = 0; i < 400 && s().status.ClosingGate(); ++i) {
    frames(1);
    if (materialOf("Cylinder") != shown.back()) shown.push_back(materialOf("Cylinder"));
  }
  std::vector<std::string> expected;
  // The number is padded to three digits, so step 7 is Closing007.
  for (int k = 0; k < kClosingFrames; ++k)
    expected.push_back(fmt::format("Materials/Closing/Closing{:03}", k));
  expected.emplace_back(kIdle);
  EXPECT_EQ(shown, expected);
  EXPECT_FLOAT_EQ(light("BlueLight").intensity(), 0.0f);
}

TEST_F(SnowGateTest, StartStepLaysTheMissionsHooksAndTheFrameFindsThemAgain) {
  const float panelX = 0.0f;  // where the scene puts the dialogue panel
  loadSnow();
  EXPECT_FLOAT_EQ(object("Dialogue").localPosition().x, panelX - 2000.0f);
  EXPECT_EQ(object("Drevan").localScale(), Vec3(0.0f));
  EXPECT_FALSE(object("Particle System").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(object("fireFx").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(object("Drevan").getComponent<engine::AnimationPlayer>()->isPlaying());
  // Dialogue numbers start at 1, and only the first is in progress after the start step.
  for (int n = 1; n <= kDialogues; ++n) EXPECT_EQ(s().story.DialogueInProgress[n], n == 1) << n;
  EXPECT_TRUE(s().story.QuenbyOK);
  EXPECT_TRUE(s().story.VerticalIconExclamationMark3D);
  EXPECT_TRUE(s().world.FollowCamera);
  EXPECT_TRUE(s().world.ThridCamera);
  EXPECT_TRUE(playing("Music1"));
  EXPECT_FALSE(playing("Music2"));
  EXPECT_FLOAT_EQ(s().dial.ro2, -85.6f);

  frames(1);
  EXPECT_TRUE(s().story.QuenbyDialogue);
  EXPECT_TRUE(s().story.CrashShip);
  // A bomber put in the old one's place is the one the mission finds from the next frame on.
  object("Drevan").setName("DrevanWreck");
  // The old object is renamed, not destroyed, so a reference kept from the frame before would
  // still point at it. Comparing addresses shows that the lookup by name was really repeated.
  engine::SceneObject& fresh = scene().createObject("Drevan");
  frames(1);
  EXPECT_EQ(s().story.Drevan.get(), &fresh);
}

// Stays means the press neither opens nor refuses: no failure sound, and the seven glyphs remain
// entered.
enum class Outcome { Opens, Fails, Stays };

// One row of the dialling rules: what is stored before the load, what is dialled, and what the
// centre key then does.
struct RuleCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  std::optional<std::string_view> difficulty;  // none: nothing stored
  // An initializer_list only refers to its numbers. The copies the test framework makes of a row
  // stay valid because the arrays live as long as the static table; a row built inside a function
  // would not have that.
  std::initializer_list<int> glyphs;
  std::string_view planetEarth;
  Outcome outcome;
};
// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failing row is printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

// The rows separate rules that could be confused. On Medium, 26 30 21 6 28 20 22 contains glyph 20
// but in sixth place, and is refused. On Hard, 1 2 3 4 5 6 20 does end in 20 and is still refused,
// so the ending alone is not enough there. The world's own address is refused on all three named
// difficulties and when nothing is stored.
const RuleCase kRules[] = {
    {"EasyRefusesItsOwnAddress", "Easy", kOwnAddress, "false", Outcome::Fails},
    {"EasyOpensAnyOtherSevenGlyphs", "Easy", {1, 2, 3, 4, 5, 6, 7}, "false", Outcome::Opens},
    {"NothingStoredRefusesItsOwnAddressAsEasy", std::nullopt, kOwnAddress, "false", Outcome::Fails},
    {"NothingStoredOpensAsEasy", std::nullopt, {1, 2, 3, 4, 5, 6, 7}, "false", Outcome::Opens},
    {"MediumOpensTheHomeWorld", "Medium", kHomeAddress, "false", Outcome::Opens},
    {"MediumRefusesAnAddressEndingOtherwise", "Medium", {26, 30, 21, 6, 28, 20, 22}, "false", Outcome::Fails},
    {"MediumRefusesItsOwnAddress", "Medium", kOwnAddress, "false", Outcome::Fails},
    {"HardOpensTheHomeBaseBeforeItIsKnown", "Hard", kHomeBaseAddress, "false", Outcome::Opens},
    {"HardOpensTheHomeBaseOnceKnown", "Hard", kHomeBaseAddress, "true", Outcome::Opens},
    {"HardOpensTheHomeWorld", "Hard", kHomeAddress, "false", Outcome::Opens},
    {"HardRefusesAnUnknownAddress", "Hard", {1, 2, 3, 4, 5, 6, 20}, "false", Outcome::Fails},
    {"HardRefusesAnAddressEndingOtherwise", "Hard", {36, 17, 11, 27, 31, 20, 22}, "false", Outcome::Fails},
    {"HardRefusesItsOwnAddress", "Hard", kOwnAddress, "false", Outcome::Fails},
    {"AnotherDifficultyLeavesTheDialEntered", "Expert", kHomeAddress, "false", Outcome::Stays},
};

class SnowRuleTest : public SnowGateTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SnowRuleTest, CentreKeyOnALockedRing) {
  const RuleCase& c = GetParam();
  // The store is filled before the load because the gate takes its difficulty from there as the
  // scene starts. With no value the key is left out altogether, which is a different case from
  // storing "Easy".
  if (c.difficulty) store().setString(keys::kDifficulty, *c.difficulty);
  store().setString(keys::kPlanetEarth, c.planetEarth);
  loadSnow();
  afterArrival();
  enter(c.glyphs);
  // Copied before the press, since a refusal empties the address; the Stays case compares against
  // this copy.
  const std::string dialled = s().dial.TotalAdress;
  // The seventh glyph alone does not lock the ring. It has to finish its turn first, and these
  // rules are about a press on a locked ring.
  untilLocked();
  tap("Center");
  switch (c.outcome) {
    case Outcome::Opens:
      EXPECT_TRUE(s().status.openGate());
      EXPECT_TRUE(playing("OpenGate"));
      // Range 1 is the lit centre key; a refusal sets it back to 0, as the failure test further
      // down checks.
      EXPECT_FLOAT_EQ(light("LightCenterKelpad").range(), 1.0f);
      EXPECT_FALSE(playing("KelpadFail"));
      break;
    case Outcome::Fails:
      EXPECT_FALSE(s().status.openGate());
      EXPECT_TRUE(playing("KelpadFail"));
      EXPECT_EQ(s().dial.AdressCount, 0) << "the dial is cleared in the same frame";
      EXPECT_TRUE(s().dial.TotalAdress.empty());
      break;
    case Outcome::Stays:
      EXPECT_FALSE(s().status.openGate());
      EXPECT_FALSE(playing("KelpadFail"));
      EXPECT_EQ(s().dial.AdressCount, 7);
      EXPECT_EQ(s().dial.TotalAdress, dialled);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, SnowRuleTest, ::testing::ValuesIn(kRules),
                         [](const auto& row) { return std::string(row.param.name); });

// With no glyph entered the press is refused before difficulty matters: even "Expert", which
// leaves a full address alone, gives the failure sound here.
TEST_F(SnowGateTest, CentrePressWithoutAGlyphFailsWhateverTheDifficultyTheDialerOrTheSwarm) {
  struct Case {
    std::optional<std::string_view> difficulty;
    bool AutoDial;
    int story2Step;
  };
  const Case cases[] = {{"Easy", false, 0},   {"Medium", false, 0},     {"Hard", false, 0},
                        {"Expert", false, 0}, {std::nullopt, false, 0}, {"Hard", true, 0},
                        {"Medium", false, 2}};
  for (const Case& c : cases) {
    // The rows share one store. Without the wipe, the row with nothing stored would still find
    // "Expert" from the row before it.
    store().wipe();
    resetGateStates();
    if (c.difficulty) store().setString(keys::kDifficulty, *c.difficulty);
    loadSnow();
    frames(2);
    s().dial.AutoDial = c.AutoDial;
    s().story.story2Step = c.story2Step;
    tap("Center");
    const std::string label = std::string(c.difficulty.value_or("nothing stored"));
    EXPECT_TRUE(playing("KelpadFail")) << label << c.AutoDial << c.story2Step;
    EXPECT_FALSE(s().dial.AutoDial) << "the reset ends an automatic dial";
  }
}

// The ring locks on the frame it has turned to exactly 360 after the seventh glyph, however far it had
// turned when that glyph came, and the lock sounds once.
TEST_F(SnowGateTest, RingLocksWhenItsTurnReaches360AndTheLockSoundsOnce) {
  // The two counts add up to 360, one degree of turn for each frame: 10 + 350 and 360 + 0. In the
  // second row the ring has already made its full turn when the last glyph arrives.
  struct Case {
    int framesBeforeSeventh;
    int turningFramesAfter;
  };
  const Case cases[] = {{10, 350}, {360, 0}};
  for (const Case& c : cases) {
    resetGateStates();
    loadSnow();
    afterArrival();
    // One frame follows each of the six glyphs, so the ring has turned 6 by the end of the loop.
    // The next line supplies the rest, 4 more frames in the first row, and needs
    // framesBeforeSeventh to be at least 6.
    for (int glyph = 1; glyph <= 6; ++glyph) {
      enter({glyph});
      frames(1);
    }
    frames(c.framesBeforeSeventh - 6);
    ASSERT_FLOAT_EQ(s().dial.ro, static_cast<float>(c.framesBeforeSeventh));
    enter({7});
    frames(c.turningFramesAfter);
    // Reaching 360 and locking fall on different frames. At exactly 360 the ring is still unlocked
    // and its turning sound still plays; the frame after that locks it.
    EXPECT_FALSE(s().status.GateEnclenche()) << c.framesBeforeSeventh;
    EXPECT_FLOAT_EQ(s().dial.ro, 360.0f);
    EXPECT_NE(materialOf("Lock_Light.005"), kLit);
    EXPECT_TRUE(playing("GateRotate"));
    frames(1);
    EXPECT_TRUE(s().status.GateEnclenche()) << c.framesBeforeSeventh;
    EXPECT_TRUE(playing("LockChevron"));
    EXPECT_FALSE(playing("GateRotate"));
    EXPECT_EQ(materialOf("Lock_Light.005"), kLit);
    EXPECT_EQ(materialOf("Lock_Light.009"), kLit);
    // Stopped by hand so that a second start would be noticed during the next 30 frames.
    sound("LockChevron").stop();
    frames(30);
    EXPECT_FALSE(playing("LockChevron")) << "locked for many frames, sounded once";
    EXPECT_FLOAT_EQ(s().dial.ro, 360.0f) << "a locked ring no longer turns";
  }
}

// The horizon's material on every frame from an accepted centre press through the opening and a whole
// back-and-forth of the open loop, and from a closing press to the idle material. One counter and one
// accumulator serve the three sequences; each step lasts the whole frames that reach its period.
struct PaceCase {
  const char* name;
  float frameTime;
  int openingStepFrames;  // frames to reach 0.05 s
  int loopStepFrames;     // frames to reach 0.1 s
};
void PrintTo(const PaceCase& c, std::ostream* os) {
  *os << c.name;
}
// Both frame times are exact binary fractions, so adding them up brings no rounding. At 1/64 s, 3
// frames give 0.046875 and 4 give 0.0625, so a 0.05 s step takes 4; 0.1 s takes 7 (0.109375). The
// excess is dropped at each step: were the 0.0125 carried over, the next opening step would need
// only 3 frames.
const PaceCase kPaces[] = {{"SixtyFourthSeconds", 1.0f / 64.0f, 4, 7},
                           {"ThirtySecondSeconds", 1.0f / 32.0f, 2, 4}};

class SnowHorizonTest : public SnowGateTest, public ::testing::WithParamInterface<PaceCase> {
 protected:
  using Runs = std::vector<std::pair<std::string, int>>;
  // The materials of the next `count` frames, as runs of equal ones.
  Runs record(int count) {
    // Runs of equal materials keep the duration of each step, so one frame too many or too few
    // shows up as a wrong count beside its material.
    Runs runs;
    for (int i = 0; i < count; ++i) {
      frames(1, GetParam().frameTime);
      const std::string m = materialOf("Cylinder");
      if (runs.empty() || runs.back().first != m) {
        runs.emplace_back(m, 1);
      } else {
        ++runs.back().second;
      }
    }
    return runs;
  }
  // Unlike the opening and closing materials, these numbers carry no leading zeros.
  static std::string horizon(int k) { return fmt::format("Materials/Horizon/Horizon{}", k); }
};

TEST_P(SnowHorizonTest, MaterialOnEveryFrameThroughOpeningLoopAndClosing) {
  const PaceCase& c = GetParam();
  loadSnow();
  afterArrival();
  // The sequences share one accumulator, so time left in it would shorten the first opening step
  // and shift all the runs after it.
  ASSERT_FLOAT_EQ(s().horizon.delta, 0.0f) << "the arrival's closing ended on a step";
  enter(kHomeAddress);
  untilLocked();
  // The press uses up one frame, and the opening already counts it. That is why the first expected
  // run is one frame short: 3 instead of 4 at 1/64 s.
  tap("Center", c.frameTime);
  ASSERT_TRUE(s().status.openGate());

  Runs expected;
  expected.emplace_back("Materials/Opening/Opening000", c.openingStepFrames - 1);
  for (int k = 1; k < kOpeningFrames - 1; ++k)
    expected.emplace_back(fmt::format("Materials/Opening/Opening{:03}", k), c.openingStepFrames);
  // The open loop starts counting in the frame the opening ends; its step 0 keeps the last opening
  // material.
  expected.emplace_back("Materials/Opening/Opening014", c.loopStepFrames - 1);
  // The loop climbs to the last material and comes back down without showing either end twice in a
  // row. The run of material 2 after material 1 proves that it turns round at the bottom as well.
  for (int k = 1; k <= kHorizonFrames; ++k) expected.emplace_back(horizon(k), c.loopStepFrames);
  for (int k = kHorizonFrames - 1; k >= 1; --k) expected.emplace_back(horizon(k), c.loopStepFrames);
  expected.emplace_back(horizon(2), c.loopStepFrames);
  int total = 0;
  for (const auto& run : expected) total += run.second;
  EXPECT_EQ(record(total), expected);
  EXPECT_TRUE(s().status.GateOpen());
  EXPECT_FLOAT_EQ(light("BlueLight").intensity(), 7.0f);

  // Close on the next frame, on which the loop steps: the closing's accumulator starts from 0.
  tap("Center", c.frameTime);
  ASSERT_TRUE(s().status.ClosingGate());
  EXPECT_EQ(s().horizon.VortexMat, 0);
  EXPECT_EQ(s().dial.AdressCount, 0) << "the dial is cleared in the same frame";
  EXPECT_TRUE(playing("CloseGate"));
  expected.clear();
  // As with the opening, the frame of the closing press is the first of this step, so one fewer
  // remains to be recorded.
  expected.emplace_back("Materials/Closing/Closing000", c.loopStepFrames - 1);
  for (int k = 1; k < kClosingFrames; ++k)
    expected.emplace_back(fmt::format("Materials/Closing/Closing{:03}", k), c.loopStepFrames);
  // Five more frames show that the idle material stays once the closing has ended.
  expected.emplace_back(kIdle, 5);
  total = 0;
  for (const auto& run : expected) total += run.second;
  EXPECT_EQ(record(total), expected);
  EXPECT_FALSE(s().status.ClosingGate());
  EXPECT_FLOAT_EQ(light("BlueLight").intensity(), 0.0f);
}

TEST_P(SnowHorizonTest, BlueLightGoesOutWithTheTwentiethClosingMaterial) {
  const PaceCase& c = GetParam();
  loadSnow();
  std::string before;
  for (int i = 0; i < 400 && s().status.ClosingGate(); ++i) {
    frames(1, c.frameTime);
    const std::string m = materialOf("Cylinder");
    const float intensity = light("BlueLight").intensity();
    // Numbering starts at 000, so 018 is the nineteenth material and 019 the twentieth. The light
    // must still be at full strength on each frame of 018.
    if (m == "Materials/Closing/Closing018") {
      EXPECT_FLOAT_EQ(intensity, 7.0f);
    }
    // Comparing with the frame before limits this check to the first frame that shows 019, so the
    // light has to go out together with the material change and not later in the step.
    if (m == "Materials/Closing/Closing019" && before != m) {
      EXPECT_FLOAT_EQ(intensity, 0.0f);
    }
    before = m;
  }
  EXPECT_EQ(before, kIdle);
}

INSTANTIATE_TEST_SUITE_P(Paces, SnowHorizonTest, ::testing::ValuesIn(kPaces),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SnowGateTest, FailureClearsTheDialButLeavesTheClosingAndTheRing) {
  loadSnow();
  // A few frames in, the arrival's closing is still running, so the refusal below happens in the
  // middle of it.
  frames(8);
  ASSERT_TRUE(s().status.ClosingGate());
  for (int glyph : {5, 9, 14}) {
    enter({glyph});
    frames(1);
  }
  ASSERT_EQ(materialOf("Lock_Light.002"), kLit);
  ASSERT_EQ(materialOf("Lock_Light.015"), kLit);
  ASSERT_TRUE(playing("StartRotate"));
  ASSERT_FLOAT_EQ(object("9").localPosition().z, s().dial.SymboleZOpen[9]);
  // Saved because a refusal keeps the ring's angles; the checks below count on from these values.
  const float ro = s().dial.ro;
  const float ro2 = s().dial.ro2;

  tap("Center");  // three glyphs: refused
  EXPECT_TRUE(playing("KelpadFail"));
  EXPECT_FALSE(playing("StartRotate"));
  EXPECT_FALSE(playing("GateRotate"));
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_TRUE(s().dial.TotalAdress.empty());
  for (int n : {5, 9, 14}) {
    EXPECT_FALSE(s().dial.Touch[static_cast<std::size_t>(n)]) << n;
    EXPECT_FLOAT_EQ(object(std::to_string(n)).localPosition().z,
                    s().dial.SymboleZ[static_cast<std::size_t>(n)]);
    EXPECT_FLOAT_EQ(object(std::to_string(n) + "Open").localPosition().z,
                    s().dial.SymboleZOpen[static_cast<std::size_t>(n)]);
  }
  for (const auto& pair : kChevronLampNames) {
    for (std::string_view lamp : pair) EXPECT_EQ(materialOf(std::string(lamp)), kUnlit) << lamp;
  }
  EXPECT_FLOAT_EQ(sound("VortexLoop").minDistance(), 0.1f);
  EXPECT_FLOAT_EQ(sound("VortexLoop").maxDistance(), 0.101f);
  EXPECT_FLOAT_EQ(light("LightCenterKelpad").range(), 0.0f);
  EXPECT_TRUE(s().status.ClosingGate()) << "the closing goes on";
  EXPECT_FLOAT_EQ(s().dial.ro, ro + 1.0f) << "the ring step of that frame still saw three glyphs";
  EXPECT_FLOAT_EQ(s().dial.ro2, ro2 + 1.0f);

  // With no glyph entered the ring stands still, so two further frames add nothing to its angle.
  frames(2);
  EXPECT_FLOAT_EQ(s().dial.ro, ro + 1.0f);
  enter({1});
  frames(1);
  EXPECT_FLOAT_EQ(s().dial.ro2, ro2 + 2.0f) << "the next dial turns the ring on from where it stopped";
  seconds(3.0f);
  EXPECT_EQ(materialOf("Cylinder"), kIdle);
}

TEST_F(SnowGateTest, AddressBookFollowsTheDiscoveryOnTheNextFrame) {
  struct Entry {
    // A pointer to the member lets one loop set a different field of the state for each row.
    std::string DiscoveryPart::*flag;
    const char* symbol;
    const char* caption;
    float knownY;
  };
  const Entry entries[] = {{&DiscoveryPart::planetLave, "VolcanoSymbole", "UnknowVolcano", 86.0f},
                           {&DiscoveryPart::planetSnow, "IceSymbole", "UnknowIce", -58.0f},
                           {&DiscoveryPart::planetCave, "CaveSymbole", "UnknowCave", -217.0f},
                           {&DiscoveryPart::planetDesert, "DesertSymbole", "UnknowDesert", -386.0f},
                           {&DiscoveryPart::planetHunt, "HuntSymbole", "UnknowHunt", -226.0f},
                           {&DiscoveryPart::planetEarth, "EarthSymbole", "UnknowEarth", -370.0f}};
  loadSnow();
  for (const Entry& e : entries) {
    // Starting from "false" makes each row go through both changes, even for the snow world, which
    // the first start already marks as known.
    s().discovery.*e.flag = "false";
    frames(1);
    EXPECT_FLOAT_EQ(object(e.symbol).localPosition().y, -2000.0f) << e.symbol;
    EXPECT_EQ(text(e.caption), "Unknow Adress") << e.caption;
    s().discovery.*e.flag = "true";
    frames(1);
    EXPECT_FLOAT_EQ(object(e.symbol).localPosition().y, e.knownY) << e.symbol;
    EXPECT_EQ(text(e.caption), "") << e.caption;
  }
  // The second-style console's planet list writes the same title from its own copy.
  consoleState(Console::Snow).planetEarth = "true";
  frames(1);
  EXPECT_EQ(text("EarthText"), "Earth Planet");
  // Two writers set this title, each from its own copy, so both copies are changed together. If
  // they differed, the text would depend on which of them wrote last.
  s().discovery.planetEarth = "false";
  consoleState(Console::Snow).planetEarth = "false";
  frames(1);
  EXPECT_EQ(text("EarthText"), "Unknow Planet");
}

TEST_F(SnowGateTest, OptionsButtonShowsAndHidesTheInstalledStylesPage) {
  struct Case {
    std::string_view GateInPlace;
    const char* shownPage;
    const char* hiddenPage;
    const char* closeButton;  // on the shown page
  };
  const Case cases[] = {{"GateOrvel", "OrvelOption", "TessanOption", "Quit"},
                        {"GateTessan", "TessanOption", "OrvelOption", "Quit2"}};
  for (const Case& c : cases) {
    resetGateStates();
    store().setString(keys::kGateInPlace, c.GateInPlace);
    loadSnow();
    frames(1);
    ASSERT_TRUE(s().panels.OptionShow);
    s().style.TessanCommandButtonSelected = 0;  // as the console's start left it: what the toggle sets
    // The first press opens the page, the second closes it with the button on the page itself, and
    // the third opens it again, so the toggle is seen to work after a full round.
    for (int press = 1; press <= 3; ++press) {
      tap(press == 2 ? c.closeButton : "Reglages");
      const bool shown = press != 2;
      EXPECT_EQ(object("Options").localPosition(), shown ? Vec3(0.0f, 31.0f, 0.0f) : kAway) << press;
      EXPECT_EQ(object(c.shownPage).localPosition(), shown ? Vec3(0.0f) : kAway) << press;
      EXPECT_EQ(object(c.hiddenPage).localPosition(), kAway) << press;
      // The flag tells what the next press will do: true while the page is away, false while it is
      // shown.
      EXPECT_EQ(s().panels.OptionShow, !shown);
    }
    EXPECT_EQ(s().style.TessanCommandButtonSelected, c.GateInPlace == "GateTessan" ? 1 : 0);
  }
  // A style of neither name shows nothing and leaves the next press to hide.
  s().style.GateInPlace = "GateOther";
  // The third press left the flag false and the page on screen. Both are put back here, so that
  // the call takes the showing path and a page that appeared would be noticed.
  s().panels.OptionShow = true;
  object("Options").setLocalPosition(kAway);
  manager().ShowOptions();
  EXPECT_FALSE(s().panels.OptionShow);
  EXPECT_EQ(object("Options").localPosition(), kAway);
}

TEST_F(SnowGateTest, PageArrowsAndTheSlideThereAndBack) {
  loadSnow();
  frames(1);
  tap("Reglages");
  click("FlecheGauche");  // on the second page, away: its handler alone
  EXPECT_EQ(s().panels.PanelOptionNumber, 1) << "no page before the first";
  tap("FlecheDroite");
  tap("FlecheDroite");
  EXPECT_EQ(s().panels.PanelOptionNumber, 2) << "no page after the second";
  // A page change only starts a slide, which needs frames to arrive; one second is enough for the
  // 1900 units.
  seconds(1.0f);
  EXPECT_FLOAT_EQ(object("Options").localPosition().x, -1900.0f);
  tap("FlecheGauche");
  seconds(1.0f);
  EXPECT_FLOAT_EQ(object("Options").localPosition().x, 0.0f);
  // The depth is not restored on the way back. A total of 1.9 at 0.05 a frame means 38 moving
  // frames for 3800 units of travel, or 100 a frame on average. The tolerance allows for the
  // rounding of repeated additions.
  EXPECT_NEAR(object("Options").localPosition().z, -1.9f, 1e-4f) << "0.05 lower on every frame it moved";
}

// The camera button shows while the player stands within 2 of the console on every axis; outside that
// box it goes and the first camera comes back, whichever one was on.
TEST_F(SnowGateTest, CameraButtonInTheBoxAroundTheConsole) {
  struct Case {
    Vec3 offset;
    bool near;
  };
  // The first offset lies about 2.6 from the console in a straight line yet counts as near, which
  // tells a box from a sphere. The three far rows each leave the box along one axis only.
  const Case cases[] = {{{1.5f, 1.5f, 1.5f}, true},
                        {{-1.9f, 0.5f, 1.0f}, true},
                        {{2.5f, 0.5f, 0.0f}, false},
                        {{0.0f, 0.5f, -2.5f}, false},
                        {{0.0f, 2.5f, 0.0f}, false}};
  loadSnow();
  afterArrival();
  ASSERT_TRUE(s().style.Kelpad1) << "the style switch hands the console over at creation";
  const Vec3 console = object("FinalKelpadV3").position();
  for (const Case& c : cases) {
    // The player first returns to the box for one frame, so that each row starts with the button
    // available and can turn the second camera on.
    object("RigidBodyFPSController").setPosition(console + Vec3(1.5f, 0.5f, 1.5f));
    frames(1);
    manager().SwitchCamera();
    ASSERT_TRUE(cameraOn("SecondCamera"));
    object("RigidBodyFPSController").setPosition(console + c.offset);
    frames(1);
    // The button is hidden by moving it 1000 to the side, from 721.2 to 1721.2.
    EXPECT_FLOAT_EQ(object("Oeil").localPosition().x, c.near ? 721.2f : 1721.2f) << c.offset.x << c.offset.y;
    EXPECT_EQ(cameraOn("SecondCamera"), c.near);
    EXPECT_EQ(cameraOn("MainCamera"), !c.near);
    // SwitchCamera toggles. After a near row the second camera is still on, and without this the
    // next row's switch would turn it off instead of on.
    if (c.near) manager().SwitchCamera();
  }
}

TEST_F(SnowGateTest, SecondStyleRunsNoSequenceWhileTheBurstFollowsTheOpenGate) {
  store().setString(keys::kGateInPlace, "GateTessan");
  loadSnow();
  EXPECT_FLOAT_EQ(light("GreyLight").intensity(), 7.0f);
  // Given a value of its own first, so that the 0 after one frame proves the light is written and
  // was not dark already.
  light("BlueLight").setIntensity(3.0f);
  frames(1);
  EXPECT_FLOAT_EQ(light("BlueLight").intensity(), 0.0f);
  seconds(3.0f);
  EXPECT_FALSE(s().status.ClosingGate()) << "the console's closing has ended the arrival's";
  EXPECT_EQ(materialOf("Cylinder"), kIdle);
  // The open state is set directly, without dialling. The burst objects must react to it while the
  // horizon keeps its idle material.
  s().status.finishOpening();
  frames(5);
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, 0.0f);
  EXPECT_GT(object("Vortex0").localScale().z, 0.0f);
  EXPECT_EQ(materialOf("Cylinder"), kIdle);
}

// A component without a creation step of its own, such as the mission's mother swarm machine, runs the
// snow manager's when it is created in the middle of play.
class RepeatsSnowCreation : public engine::ComponentOf<RepeatsSnowCreation> {
 public:
  void onCreate() override {
    // The timer is handed over for the step to write, which is why the component's own field reads
    // 0 afterwards.
    FirstStyleManager::createGate(*this, ManageWayringSnow::state(), kSnowWorldGate, TimerSouffle);
  }
  // Starts above 0 so that the reset can be seen.
  float TimerSouffle = 5.0f;
};

// Each value the creation step resets is first moved away from its reset value. The checks follow
// without a frame in between, so they see the work of the creation step alone.
TEST_F(SnowGateTest, CreationStepRepeatedInPlayReturnsTheFirstViewAndClearsTheDialCount) {
  loadSnow();
  afterArrival();
  manager().SwitchCamera();
  ASSERT_TRUE(cameraOn("SecondCamera"));
  ASSERT_TRUE(s().panels.OptionShow);
  s().panels.PanelOptionNumber = 2;
  enter({4, 5, 6});
  s().horizon.VortexMat = 9;
  // Changed after the scene has loaded, so the new style can only come from the step reading the
  // store again.
  store().setString(keys::kGateInPlace, "GateTessan");

  auto& mother = scene().createObject("MotherSkelder").addComponent<RepeatsSnowCreation>();
  EXPECT_TRUE(cameraOn("MainCamera"));
  EXPECT_FALSE(cameraOn("SecondCamera"));
  EXPECT_EQ(s().style.GateInPlace, "GateTessan");
  EXPECT_EQ(s().panels.PanelOptionNumber, 1);
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_EQ(s().horizon.VortexMat, 0);
  EXPECT_FALSE(s().panels.OptionShow);
  EXPECT_FLOAT_EQ(mother.TimerSouffle, 0.0f);
  // Glyph numbers are joined without a separator, so 4, 5 and 6 make "456".
  EXPECT_EQ(s().dial.TotalAdress, "456") << "only the count is cleared";
}

}  // namespace
}  // namespace game
