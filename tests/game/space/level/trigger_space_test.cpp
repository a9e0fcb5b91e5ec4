/*
 * Drives the space level's trigger through a built level and checks what a visit, a contact with
 * the horizon and the clip that follows leave behind. The fixture builds the level and runs one
 * frame; a test then sets the gate's state, sends something into the horizon and steps frames to
 * see the effect. Results are read from stored keys, the gate's own fields, sounds and scene
 * objects. The stored keys and the Invortex flag outlast a single contact, so loops over several
 * cases put them back before each one.
 */
#include "game/space/level/trigger_space.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"
#include "game/core/stored_keys.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/level/disable_collider_space.h"
#include "game/space/level/space_level_fixture.h"

namespace game {
namespace {

class TriggerSpaceTest : public testing::SpaceLevelFixture {
 protected:
  // The extra frame lets the trigger's start and first update happen before a test body looks at
  // it, which is why the first test can check keys and a chosen clip without doing anything
  // itself.
  void SetUp() override {
    buildLevel();
    frames(1);
  }
  TriggerSpace& trigger() { return *trip_.trigger; }
};

TEST_F(TriggerSpaceTest, EveryVisitMarksTheLevelAndPicksAClip) {
  EXPECT_EQ(stored(keys::kLastPlanet), "Space");
  EXPECT_EQ(stored(keys::kFromSkarvel), "True");
  EXPECT_EQ(stored(keys::kDansleVortex), "False");
  // These two stop the test rather than just record a failure, because the number is used right
  // after to look up a clip and must lie in 1 to 6 for that.
  ASSERT_GE(trigger().NewTravel, 1);
  ASSERT_LE(trigger().NewTravel, 6);
  EXPECT_EQ(trigger().lenghtvideo, trigger().clips.number(trigger().NewTravel)->length());
  EXPECT_GT(trigger().lenghtvideo, 0.0);
}

TEST_F(TriggerSpaceTest, TheShipInTheOpenHorizonLeavesTheHudBehindAndIsHeldWhileTheClipPlays) {
  // A count other than zero, so that the 0 expected further down can only come from the ship going
  // in.
  gate().dial.AdressCount = 7;
  gate().status.finishClosing();  // the start's closing, which no gate runs here
  enterOpenHorizon();
  for (std::string_view name : testing::kFlightHud) {
    EXPECT_EQ(object(std::string(name)).localPosition(), engine::Vec3(-1900.0f, 50.0f, 0.0f)) << name;
  }
  EXPECT_FALSE(object("AutoDialButton").activeSelf());
  EXPECT_EQ(stored(keys::kLastPlanet), "1");
  EXPECT_EQ(stored(keys::kDansleVortex), "True");
  EXPECT_EQ(stored(keys::kFromSkarvel), "True");
  EXPECT_TRUE(spaceLevelExtras().Invortex);
  EXPECT_TRUE(gate().world.esplay);
  EXPECT_EQ(gate().dial.AdressCount, 0);
  EXPECT_FALSE(gate().status.GateOpen());
  EXPECT_FALSE(gate().status.ClosingGate()) << "the horizon keeps its last look";
  EXPECT_EQ(gate().horizon.BlueLight->intensity(), 0.0f);
  EXPECT_TRUE(sound("BruitTraversee")->isPlaying());
  for (const char* name : {"VortexLoop", "Music1", "Music3", "SkarvelLoop"}) {
    EXPECT_FALSE(sound(name)->isPlaying()) << name;
  }
  EXPECT_TRUE(trip_.video->isPlaying());

  // The ship is moved away on purpose: finding it at (10, 20, 30) one frame later shows that the
  // trigger puts it back during the clip, not just once on entry.
  object("PlayerVehicle").setLocalPosition({0.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_EQ(object("PlayerVehicle").localPosition(), engine::Vec3(10.0f, 20.0f, 30.0f));
  EXPECT_FALSE(trip_.volume->enabled()) << "never while the clip plays";
}

TEST_F(TriggerSpaceTest, TheHomeWorldLoadsOnTheFrameTheClipsLengthAndASecondAreReached) {
  // The wait is the clip's length plus one second, counted in frames of 1/64 s. A clip of 5 s
  // gives 6 * 64 = 384: after 383 frames the ship is still in space, and the 384th loads the home
  // world. The cast drops any fraction, so the count is exact only for lengths that are whole
  // 64ths of a second.
  const int clipFrames = static_cast<int>((trigger().lenghtvideo + 1.0) * 64.0);
  enterOpenHorizon();
  frames(clipFrames - 1);
  EXPECT_FALSE(atHome());
  frames(1);
  EXPECT_TRUE(atHome());
}

// One row of the skip test: how often the button is pressed on each side of the entry, and whether
// the home world is there one frame after the last press.
struct SkipCase {
  const char* name;
  int before;  // presses before the ship goes in
  int during;
  bool home;  // on the next frame
};

// Inherits the level fixture and adds the parameter, so each row gets a freshly built level and no
// presses carry over from another row.
class TriggerSpaceSkipTest : public TriggerSpaceTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TriggerSpaceSkipTest, TwoPressesWhileTheClipPlaysTakeTheShipHome) {
  const SkipCase& c = GetParam();
  // Presses made before the clip must not count towards the two. The row with one before and one
  // during therefore stays in space, although it has two presses in total.
  for (int i = 0; i < c.before; ++i) trigger().SkipVideoOnButton();
  enterOpenHorizon();
  for (int i = 0; i < c.during; ++i) trigger().SkipVideoOnButton();
  frames(1);
  EXPECT_EQ(atHome(), c.home);
}

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Presses, TriggerSpaceSkipTest,
                         ::testing::Values(SkipCase{"none", 0, 0, false}, SkipCase{"one", 0, 1, false},
                                           SkipCase{"two", 0, 2, true}, SkipCase{"twoBefore", 2, 0, false},
                                           SkipCase{"oneBeforeOneDuring", 1, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A gate state and the tag of what touches the horizon. Travel needs both an open gate and the
// player's tag, and each row lacks one of them.
struct ContactCase {
  const char* name;
  bool opening;
  bool open;
  const char* tag;
};

TEST_F(TriggerSpaceTest, AContactThatDoesNotTravelOnlyDarkensTheRadar) {
  const ContactCase cases[] = {
      {"shipWhileOpening", true, false, "Player"},
      {"shipWhileClosed", false, false, "Player"},
      {"rockWhileOpen", false, true, "Untagged"},
  };
  for (const ContactCase& c : cases) {
    // The previous row left this key at "True", so without the reset the check below would pass
    // even if the contact did nothing.
    store().setString(keys::kDansleVortex, "False");
    gate().status.settle();
    if (c.opening) gate().status.beginOpening();
    if (c.open) gate().status.finishOpening();
    // The log keeps growing over the rows, so each one compares with the count just before its own
    // contact.
    const int before = logCount("coucou");
    touchHorizon(c.tag);
    EXPECT_EQ(stored(keys::kDansleVortex), "True") << c.name;
    EXPECT_EQ(logCount("coucou"), before + 1) << c.name;
    EXPECT_FALSE(gate().world.esplay) << c.name;
    // Going through would have changed this to "1", as the open-horizon test shows.
    EXPECT_EQ(stored(keys::kLastPlanet), "Space") << c.name;
    frames(1);
  }
}

TEST_F(TriggerSpaceTest, OnceAnythingHasTouchedTheHorizonTheRadarStaysDarkForTheVisit) {
  auto& entry = scene().createObject("Rock").addComponent<zeltra::Trackable>();
  frames(1);
  ASSERT_TRUE(entry.activated);
  touchHorizon("Untagged");
  // The entry is switched on again before each frame and must be off after it. A trigger that
  // darkened the radar only at the moment of contact would fail on the first pass.
  for (int frame = 0; frame < 3; ++frame) {
    entry.activated = true;  // as the reinforcements' arrival would switch it on
    frames(1);
    EXPECT_FALSE(entry.activated) << frame;
  }
}

// The four inputs that decide the collider, then the expected result. The clip playing (esplay)
// wins over everything; otherwise one of the other three is enough. In the last row Invortex alone
// would give on, but esplay turns it off.
struct SwitchCase {
  bool GateOpen, openGate, Invortex, esplay;
  bool on;
};

TEST_F(TriggerSpaceTest,
       TheHorizonColliderIsOnWhileTheGateOpensOrIsOpenOrOnceGoneThroughButNotDuringTheClip) {
  const SwitchCase cases[] = {
      {false, false, false, false, false}, {true, false, false, false, true},
      {false, true, false, false, true},   {false, false, true, false, true},
      {true, false, false, true, false},   {false, false, true, true, false},
  };
  for (const SwitchCase& c : cases) {
    gate().status.settle();
    if (c.openGate) gate().status.beginOpening();
    if (c.GateOpen) gate().status.finishOpening();
    spaceLevelExtras().Invortex = c.Invortex;
    gate().world.esplay = c.esplay;
    // Starts from the opposite of what is expected, so a frame that leaves the collider alone
    // fails the row.
    trip_.volume->setEnabled(!c.on);
    frames(1);
    // The distance from the start of the array is the row's index, which names the failing row.
    EXPECT_EQ(trip_.volume->enabled(), c.on) << "case " << (&c - cases);
  }
}

TEST_F(TriggerSpaceTest, ALaterVisitFindsTheHorizonColliderOnFromItsFirstFrame) {
  enterOpenHorizon();
  trigger().SkipVideoOnButton();
  trigger().SkipVideoOnButton();
  frames(1);
  ASSERT_TRUE(atHome());
  // Loads the level a second time within the same run, so flags kept outside the scene still hold
  // what the first visit left in them.
  engine_.loadScene("SpaceTest");
  frames(1);
  // With the gate neither opening nor open, the collider checked next can be on only because of
  // Invortex.
  EXPECT_FALSE(gate().status.horizonBusy());
  EXPECT_TRUE(object("Cylinder").getComponent<engine::BoxCollider>()->enabled()) << "nothing clears Invortex";
  EXPECT_EQ(stored(keys::kDansleVortex), "False") << "the radar back for the new visit";
  EXPECT_EQ(stored(keys::kLastPlanet), "Space");
}

}  // namespace
}  // namespace game
