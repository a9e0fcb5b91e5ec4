/*
 * Runs a tree of three gates in a loaded scene and checks when a gate's activated flag turns on
 * and off, and how depth, parent links and team pass down the tree. Each test builds the scene
 * through gate(), changes the space gate's state or the stored vortex value, and lets a frame pass
 * before reading the flag. That gate state is kept outside the scene, so it is reset both before
 * and after each test.
 */
#include "game/space/framework/radar/trackable_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

constexpr const char* kNoRadar =
    "No TrackableGateSceneManager component found in scene, please add one to enable this target to be "
    "tracked.";

// The space gate with a child gate and a grandchild below it.
class TrackableGateTest : public testing::SpaceFixture {
 protected:
  void SetUp() override { resetGateStates(); }
  // The base teardown runs first, so anything it still changes in the gate states is cleared
  // before the next test.
  void TearDown() override {
    SpaceFixture::TearDown();
    resetGateStates();
  }
  TrackableGate& gate(bool withRadar) {
    build([withRadar](engine::Scene& s) {
      if (withRadar) s.createObject("Radar").addComponent<TrackableSceneManager>();
      auto& root = s.createObject("SpaceGate").addComponent<TrackableGate>();
      auto& child = s.createObject("Ring", &root.object()).addComponent<TrackableGate>();
      // Cleared on the two lower gates, so only the top one keeps the flag's default.
      child.isRootTrackableGate = false;
      auto& grandchild = s.createObject("Chevron", &child.object()).addComponent<TrackableGate>();
      grandchild.isRootTrackableGate = false;
      root.AddChildTrackableGate(child);
      child.AddChildTrackableGate(grandchild);
    });
    return component<TrackableGate>("SpaceGate");
  }
  WorldGateState& space() { return gateState(World::Space); }
  void vortex(std::string_view value) { engine_.settings().setString(keys::kDansleVortex, value); }
};

TEST_F(TrackableGateTest, TheFlagTurnsOnAtTheSeventhGlyphWhileClosedAndOffOnlyInsideTheHorizon) {
  TrackableGate& g = gate(true);
  struct Step {
    const char* name;
    int glyphs;
    bool open;
    const char* vortex;
    bool activated;
  };
  // The rows run in order on one gate, so each result builds on the row before. Seven glyphs with
  // the gate closed and "False" stored turn the flag on, and "True" turns it off. While the gate
  // stays open, going back to "False" does not restore it. "Maybe" leaves the flag as it was, off
  // in one row and on in the other, and clearing the dial does not turn it off.
  const std::vector<Step> steps = {
      {"nothing dialled", 0, false, "False", false},
      {"six glyphs", 6, false, "False", false},
      {"the seventh, the gate still closed", 7, false, "False", true},
      {"the horizon opens", 7, true, "False", true},
      {"the player in the horizon", 7, true, "True", false},
      {"out again, the gate still open", 7, true, "False", false},
      {"closed and dialled again, a stored value neither true nor false", 7, false, "Maybe", false},
      {"the stored value false again", 7, false, "False", true},
      {"neither value keeps the flag on", 7, false, "Maybe", true},
      {"the dial cleared", 0, false, "False", true},
  };
  for (const Step& step : steps) {
    space().dial.AdressCount = step.glyphs;
    if (step.open) {
      space().status.finishOpening();
    } else {
      space().status.settle();
    }
    vortex(step.vortex);
    frames(1);
    EXPECT_EQ(g.Activated(), step.activated) << step.name;
    EXPECT_EQ(g.GetVortextStatus, step.vortex) << step.name;
  }
}

TEST_F(TrackableGateTest, AGateAlreadyOpenWhenTheSeventhGlyphIsSeenIsNeverActivated) {
  // Dialled and opened before the scene exists, so the gate never sees seven glyphs while closed,
  // the state that turns the flag on.
  space().dial.AdressCount = 7;
  space().status.finishOpening();
  TrackableGate& g = gate(true);
  frames(3);
  EXPECT_FALSE(g.Activated());
  EXPECT_EQ(g.GetVortextStatus, "False") << "an unset value reads as false";
}

TEST_F(TrackableGateTest, ItWarnsWithoutARadarNeverGoesOnOneAndItsTeamAndLevelsReachTheWholeTree) {
  gate(false);
  EXPECT_EQ(logCount(kNoRadar), 3) << "once for each gate of the tree";

  TrackableGate& g = gate(true);
  frames(1);
  // The count covers the log of both builds, so an unchanged 3 means that the tree with a radar
  // added no warning.
  EXPECT_EQ(logCount(kNoRadar), 3);
  EXPECT_TRUE(TrackableSceneManager::Instance()->Trackables().empty());
  TrackableGate& ring = component<TrackableGate>("Ring");
  TrackableGate& chevron = component<TrackableGate>("Chevron");
  EXPECT_EQ(ring.Depth(), 1);
  EXPECT_EQ(chevron.Depth(), 2);
  EXPECT_EQ(chevron.ParentTrackableGate().get(), &ring);

  const engine::Handle<Team> red = engine_.resources().add("Test/Red", std::make_unique<Team>());
  g.SetTeam(red);
  EXPECT_EQ(ring.Team().get(), red.get());
  EXPECT_EQ(chevron.Team().get(), red.get());

  // Removing the middle gate leaves it at the top of its own branch: its depth goes from 1 to 0,
  // and the gate below it drops from 2 to 1.
  g.RemoveChildTrackableGate(ring);
  EXPECT_EQ(ring.ParentTrackableGate().get(), nullptr);
  EXPECT_EQ(ring.Depth(), 0);
  EXPECT_EQ(chevron.Depth(), 1);
  EXPECT_EQ(ring.Team().get(), red.get()) << "a removed child keeps its team";
}

}  // namespace
}  // namespace game::zeltra
