// The home base's gate against the home world's: the same first-style step on two rows, one row of this
// table per world and one column per way the base's gate differs.
#include <gtest/gtest.h>

#include "game/gate/console_content.h"
#include "game/worlds/home_base/home_base_fixture.h"

namespace game {
namespace {

// The expected outcome of each check for one world. The tests compare behaviour with these fields
// instead of branching on the world, so a new difference needs a field here and a value in both
// rows.
struct GateCase {
  const char* name;
  World world;
  float ringYaw;
  // One degree a frame, with the sign giving the direction: the home world keeps turning the same
  // way at an even count, the base turns back.
  float evenCountTurn;  // degrees over four frames with two glyphs entered
  bool stopLockHolds;   // with `stoplock` the ring stands still
  bool firstPairLit;    // by the first glyph of a manual dial
  bool pressSounds;
  bool keysReturn;  // the reset puts pressed keys back at their depths
  const char* lockSound;
  std::size_t lockLines;  // "JE lance le son manage" at the lock
  bool opensByItself;     // no centre key
  const char* firstLoopMaterial;
  const char* idleMaterial;
  bool closingLogs;
  bool closesItself;  // after three minutes open
  bool cameraButton;
};

// googletest finds this overload by argument lookup and prints the row's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

// Values are matched to fields by position, and two swapped booleans would still compile, so keep
// the order of GateCase.
const GateCase kGates[] = {
    {"HomeWorld", World::HomeWorld, -90.0f, 4.0f, false, true, true, true, "LockChevron", 0, false,
     "Materials/Horizon/Horizon1", "Materials/Other/Water4Advanced", false, false, true},
    {"HomeBase", World::HomeBase, 90.0f, -4.0f, true, false, false, false, "Chevron7Locked", 1, true,
     "Materials/Horizon/Horizon2", "Materials/Other/Transparent", true, true, false},
};

class GateDifferencesTest : public testing::HomeBaseFixture, public ::testing::WithParamInterface<GateCase> {
 protected:
  const GateCase& row() const { return GetParam(); }
  WorldGateState& s() { return gateState(row().world); }
  // The stored flags must be written before the load, since they keep the base's intro story from
  // playing. settle() then runs out the arrival's closing, so that each test begins with an idle
  // gate.
  void loadWorld() {
    store().setString(keys::kAsReset, "Vrai");
    store().setString(keys::kAlreadyTutorialShow, "True");
    store().setString(keys::kFirstTime, "False");
    load(worldInfo(row().world).scene);
    settle();
    ASSERT_FALSE(s().status.ClosingGate());
  }
  float turnOver(int frameCount) {
    const float before = s().dial.ro;
    frames(frameCount);
    return s().dial.ro - before;
  }
};

// A single glyph turns the ring forward in both worlds; the second makes the count even, where the
// directions part.
TEST_P(GateDifferencesTest, RingChevronsAndKeysOfAManualDial) {
  loadWorld();
  ASSERT_TRUE(enterGlyph(s(), 1));
  EXPECT_FLOAT_EQ(turnOver(4), 4.0f);
  EXPECT_EQ(playing("Press1"), row().pressSounds);
  EXPECT_EQ(materialOf("Lock_Light.002") == "Materials/Other/Wayring_Lock_L2", row().firstPairLit);
  EXPECT_TRUE(playing("StartRotate"));
  ASSERT_TRUE(enterGlyph(s(), 2));
  EXPECT_FLOAT_EQ(turnOver(4), row().evenCountTurn);
  EXPECT_EQ(materialOf("Lock_Light.003"), "Materials/Other/Wayring_Lock_L2");
  s().dial.stoplock = true;
  EXPECT_FLOAT_EQ(turnOver(4), row().stopLockHolds ? 0.0f : row().evenCountTurn);
  const engine::Quat expected = engine::quatFromEuler({-s().dial.ro2, row().ringYaw, -90.0f});
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(expected, object("Ring.001").rotation())), 1.0f, 1e-5f);

  s().status.requestReset();
  frames(1);
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_FLOAT_EQ(object("1").localPosition().z, row().keysReturn ? kKeyDepths[1] : 0.0f);
}

TEST_P(GateDifferencesTest, TheLockAndWhatOpensTheGate) {
  loadWorld();
  // Glyphs go straight into the gate state, so nobody has to stand at the console; the seventh
  // leads to the lock.
  for (int g : {1, 2, 3, 4, 5, 6, 7}) ASSERT_TRUE(enterGlyph(s(), g));
  framesUntil([&] { return s().status.GateEnclenche(); });
  EXPECT_TRUE(playing(row().lockSound));
  frames(10);
  EXPECT_EQ(count("JE lance le son manage"), row().lockLines);
  seconds(2.6f);
  EXPECT_EQ(s().status.openGate(), row().opensByItself);
  if (!row().opensByItself) {
    tap("Center");
    EXPECT_TRUE(s().status.openGate());
  }
}

TEST_P(GateDifferencesTest, HorizonSequences) {
  loadWorld();
  s().status.finishOpening();
  framesUntil([&] { return s().horizon.VortexMatOpen >= 1; });
  EXPECT_EQ(materialOf("Cylinder"), row().firstLoopMaterial);
  seconds(1.0f);
  // The open timer runs only where the gate closes itself, so one second of it shows the
  // difference without waiting three minutes.
  EXPECT_EQ(s().horizon.TimerGateOpen > 0.9f, row().closesItself);
  // Drops the lines logged so far, so the counts below cover the closing alone.
  logLines_.clear();
  s().status.requestReset();
  s().status.beginClosing();
  seconds(3.0f);
  EXPECT_EQ(materialOf("Cylinder"), row().idleMaterial);
  for (const char* line :
       {"VortexMatClosing0", "Je suis la18", "et ici19", "puis la20", "VortexMatClosing24"})
    EXPECT_EQ(count(line) > 0, row().closingLogs) << line;
}

TEST_P(GateDifferencesTest, Buttons) {
  loadWorld();
  EXPECT_EQ(scene().findAny("Oeil") != nullptr, row().cameraButton);
  EXPECT_EQ(scene().findAny("Center") != nullptr, !row().opensByItself) << "a centre key only where it opens";
}

// The row's name becomes the test's suffix, as in Buttons/HomeBase, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Worlds, GateDifferencesTest, ::testing::ValuesIn(kGates),
                         [](const auto& gate) { return std::string(gate.param.name); });

}  // namespace
}  // namespace game
