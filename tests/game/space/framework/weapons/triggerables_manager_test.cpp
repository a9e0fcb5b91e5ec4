/*
 * Drives a TriggerablesManager on a ship through its numbered inputs and checks which guns answer.
 * Modules on mounts register their triggerables with the manager, each trigger group gives every
 * registered triggerable a value, and an input reaches those whose value in the selected group
 * equals it. The guns write their notifications to a shared trace, in which both the order and the
 * frame count. The tests also cover unmounting, the master switch, bad indexes and trigger records
 * that fire guns in turn.
 */
#include "game/space/framework/weapons/triggerables_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;
using Mode = Triggerable::TriggerMode;

struct Gun {
  const char* name;
  int defaultIndex;
  Mode mode = Mode::Automatic;
  bool managedLocally = false;
};

// A ship with a triggerables manager and one mount per gun; each gun's module carries its triggerable,
// whose notifications go to `trace_` as "<gun> <what>@frame".
class TriggerablesManagerTest : public testing::SpaceFixture {
 protected:
  TriggerablesManager& ship(const std::vector<Gun>& guns,
                            const std::function<void(TriggerablesManager&)>& setUp = {}) {
    build([this, guns, setUp](engine::Scene& s) {
      engine::SceneObject& root = s.createObject("Ship");
      root.addComponent<Vehicle>();
      TriggerablesManager& manager = root.addComponent<TriggerablesManager>();
      // Runs before any gun exists, so it can set the manager's own fields but cannot reach the
      // triggerables.
      if (setUp) setUp(manager);
      for (const Gun& g : guns) {
        engine::SceneObject& mount = s.createObject(std::string(g.name) + "Mount", &root);
        mount.addComponent<ModuleMount>();
        engine::SceneObject& o = s.createObject(g.name, &mount);
        o.addComponent<Module>().m_ID = g.name;
        Triggerable& t = o.addComponent<Triggerable>();
        t.defaultTriggerIndex = g.defaultIndex;
        t.triggerMode = g.mode;
        t.managedLocally = g.managedLocally;
        const std::string name = g.name;
        t.onAction.subscribe([this, name] { note(name + " action"); });
        t.onStartTriggering.subscribe([this, name] { note(name + " start"); });
        t.onStopTriggering.subscribe([this, name] { note(name + " stop"); });
      }
    });
    return component<TriggerablesManager>("Ship");
  }
  void note(const std::string& what) {
    trace_.push_back(
        what + "@" +
        std::to_string(std::lround((engine_.time().time - engine_.time().sceneLoadTime) * 64.0)));
  }
  // Names in the order of registration, duplicates included, so a comparison shows a double
  // registration as well as a changed order.
  static std::vector<std::string> registered(const TriggerablesManager& m) {
    std::vector<std::string> names;
    for (const MountedTriggerable& r : m.mountedTriggerables) names.push_back(r.triggerable->object().name());
    return names;
  }

  Trace trace_;
};

TEST_F(TriggerablesManagerTest, MountedModulesRegisterOnceWithTheirDefaultValueAndUnmountingKeepsThemFiring) {
  TriggerablesManager& m = ship({{"Left", 0}, {"Right", 1}, {"Local", 0, Mode::Automatic, true}});
  EXPECT_EQ(registered(m), (std::vector<std::string>{"Left", "Right"}))
      << "once each, the local one left out";
  EXPECT_EQ(m.NumGroups(), 1);
  EXPECT_EQ(m.SelectedTriggerGroupIndex(), 0);
  EXPECT_EQ(m.GetTriggerValues(0), (std::vector<int>{0, 1}));

  // Held on purpose while the module is taken off: the input belongs to the manager and outlives
  // the triggerable it started.
  m.StartTriggeringAtIndex(0);
  component<ModuleMount>("LeftMount").UnmountActiveModule();
  EXPECT_EQ(registered(m), (std::vector<std::string>{"Right"}));
  EXPECT_TRUE(m.IsTriggering(0)) << "the held input stays held";
  for (const std::string& line : trace_)
    EXPECT_EQ(line.find("Left stop"), std::string::npos) << "not stopped";
  // The second mount of the same module must not register it again. A module that comes back goes
  // to the end of the list, so Left now follows Right.
  component<ModuleMount>("LeftMount").MountModule(0);
  component<ModuleMount>("LeftMount").MountModule(0);
  EXPECT_EQ(registered(m), (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(TriggerablesManagerTest, AnInputReachesTheTriggerablesOfItsValueAndTheMasterSwitchHoldsOnlyStarts) {
  TriggerablesManager& m = ship({{"A", 0}, {"B", 1}, {"C", 0}});
  m.StartTriggeringAtIndex(0);
  EXPECT_EQ(trace_, (Trace{"A action@0", "A start@0", "C action@0", "C start@0"}));
  EXPECT_TRUE(m.IsTriggering(0));
  EXPECT_FALSE(m.IsTriggering(1));
  m.StartTriggeringAtIndex(0);
  EXPECT_EQ(m.triggeredIndexes, (std::vector<int>{0})) << "held once";
  m.StopTriggeringAtIndex(0);
  EXPECT_FALSE(m.IsTriggering(0));
  // Four lines from the first start and one stop each for A and C: the repeated start added none.
  EXPECT_EQ(trace_.size(), 6u);

  trace_.clear();
  frames(20);
  // The stop goes to all three guns, although none is held at this point and B has not been
  // started at all.
  m.SetTriggeringEnabled(false);
  EXPECT_EQ(trace_, (Trace{"A stop@20", "B stop@20", "C stop@20"})) << "switching off stops every one";
  trace_.clear();
  m.StartTriggeringAtIndex(1);
  m.TriggerOnce(1);
  EXPECT_EQ(trace_, Trace{});
  EXPECT_FALSE(m.IsTriggering(1));
  m.StopTriggeringAtIndex(1);
  EXPECT_EQ(trace_, (Trace{"B stop@20"})) << "stops still pass";

  trace_.clear();
  m.SetTriggeringEnabled(true);
  m.TriggerOnce(1);
  EXPECT_EQ(trace_, (Trace{"B action@20", "B start@20", "B stop@20"}));
}

TEST_F(TriggerablesManagerTest, GroupsGiveEachTriggerableAValueAndTheSelectionFollowsRemovals) {
  TriggerablesManager& m = ship({{"A", 0}, {"B", 1}});
  m.AddTriggerGroup();
  m.AddTriggerGroup();
  EXPECT_EQ(m.NumGroups(), 3);
  // A new group starts from the triggerables' default values, not from zeros.
  EXPECT_EQ(m.GetTriggerValues(2), (std::vector<int>{0, 1}));
  // The arguments are group, triggerable and value: A answers to 5 in group 1 only, while the
  // other groups keep {0, 1}. Input 5 therefore fires A once group 1 is selected, and leaves B
  // alone.
  m.SetTriggerValue(1, 0, 5);
  m.SetSelectedTriggerGroup(1);
  m.TriggerOnce(5);
  EXPECT_EQ(trace_, (Trace{"A action@0", "A start@0", "A stop@0"}));

  // Out of range: ignored, reads give -1 or nothing.
  m.SetTriggerValue(3, 0, 9);
  // The group exists here but the triggerable does not, as only 0 and 1 are registered; both
  // indexes are checked.
  m.SetTriggerValue(0, 2, 9);
  m.SetTriggerValue(-1, 0, 9);
  m.RemoveTriggerGroup(3);
  m.RemoveTriggerGroup(-1);
  EXPECT_EQ(m.NumGroups(), 3);
  EXPECT_EQ(m.GetTriggerValue(0, 2), -1);
  EXPECT_EQ(m.GetTriggerValue(7, 0), -1);
  EXPECT_EQ(m.GetTriggerValues(3), std::vector<int>{});
  EXPECT_EQ(m.GetTriggerValues(0), (std::vector<int>{0, 1}));
  m.SetSelectedTriggerGroup(9);
  EXPECT_EQ(m.SelectedTriggerGroupIndex(), 2) << "clamped";

  m.RemoveTriggerGroup(2);
  EXPECT_EQ(m.SelectedTriggerGroupIndex(), 1) << "the selected last group went: the new last one";
  EXPECT_EQ(m.GetTriggerValues(1), (std::vector<int>{5, 1}));
  // Removing the first group moves the later ones down, so the same index removes the last one
  // too. The selection then becomes -1, which marks that there is no group.
  m.RemoveTriggerGroup(0);
  m.RemoveTriggerGroup(0);
  EXPECT_EQ(m.NumGroups(), 0);
  EXPECT_EQ(m.SelectedTriggerGroupIndex(), -1);

  trace_.clear();
  m.StartTriggeringAtIndex(0);
  m.TriggerOnce(0);
  m.StopTriggeringAtIndex(0);
  m.StopTriggeringAll();
  frames(2);
  EXPECT_EQ(trace_, Trace{}) << "with no group every command is ignored";
  EXPECT_FALSE(m.IsTriggering(0));
}

// A and C share the value 2 and take turns; B has the value 0 and must stay silent throughout.
TEST_F(TriggerablesManagerTest, ATriggerRecordFiresItsTriggerablesInTurnAfterItsInterval) {
  TriggerablesManager& m = ship({{"A", 2, Mode::Single}, {"B", 0, Mode::Single}, {"C", 2, Mode::Single}},
                                [](TriggerablesManager& manager) { manager.triggers = {Trigger{2}}; });
  frames(8);  // game time 0.125: not yet past the interval since time 0
  trace_.clear();
  m.StartTriggeringAtIndex(2);
  EXPECT_EQ(trace_, Trace{}) << "a record for the index starts nothing itself";
  EXPECT_TRUE(m.IsTriggering(2));
  // Runs from frame 8 to frame 64. The interval of 0.25 s is exactly 16 frames and must be
  // exceeded, so shots come 17 frames apart, the first counted from time 0 and not from the press
  // at frame 8.
  frames(56);
  // More than 0.25 s after the last one: frames 17, 34 and 51 (1/64 s each).
  EXPECT_EQ(trace_, (Trace{"A action@17", "A start@17", "A stop@17", "C action@34", "C start@34", "C stop@34",
                           "A action@51", "A start@51", "A stop@51"}));
  trace_.clear();
  m.StopTriggeringAtIndex(2);
  EXPECT_EQ(trace_, (Trace{"A stop@64", "C stop@64"}));
  EXPECT_FALSE(m.triggers[0].isTriggering);
  // The next shot would have been due at frame 68, well within these 40 frames, so an unchanged
  // trace shows that the record really stopped.
  frames(40);
  EXPECT_EQ(trace_.size(), 2u);
}

}  // namespace
}  // namespace game::zeltra
