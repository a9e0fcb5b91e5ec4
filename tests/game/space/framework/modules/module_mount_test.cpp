/*
 * Builds small scenes with a ModuleMount and checks what it loads, mounts, cycles and removes,
 * mostly by comparing a log of its events with an expected list. The recorder subscribes while the
 * scene is being built, so the events of loading are logged too. Most cases are rows of one table:
 * the test body drops the loading events, runs the row's action, then compares the events, the
 * mounted index and which module objects are active. The other tests build their own scenes for
 * clashing ids, module types, default templates, the root transform and a mount carried by the
 * module it is given.
 */
#include "game/space/framework/modules/module_mount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

// Hears the root its module hands on.
class RootListener : public engine::ComponentOf<RootListener>, public IRootTransformUser {
 public:
  // Stays empty until SetRootTransform() is called, so finding the ship here proves that the call
  // arrived.
  engine::Handle<engine::SceneObject> root;
  void SetRootTransform(engine::Handle<engine::SceneObject> r) override { root = r; }
};

class ModuleMountTest : public testing::SpaceFixture {
 public:
  // Public, unlike the helpers below, because the table's lambdas are not members and reach the
  // fixture from outside through named().
  Module& loaded(const std::string& name) { return component<Module>(name); }

 protected:
  // Label and id both default to the object name, so one letter finds a module in the scene, in
  // the event log and by id. Pass an id to give two modules the same one. A null parent is for a
  // module that starts outside the mount.
  static Module& module(engine::Scene& s, const std::string& name, engine::SceneObject* parent,
                        std::string id = {}) {
    Module& m = s.createObject(name, parent).addComponent<Module>();
    m.label = name;
    m.m_ID = id.empty() ? name : id;
    return m;
  }
  // Every mount event, in order, as "added A", "mounted A", "unmounted A", "removed A".
  static void record(ModuleMount& mount, Events& events) {
    // The lambdas keep a reference to the vector, so it has to stay alive while the mount can
    // still raise events. They log the label and not the object name, so a module without a label
    // would show up as a bare "added ".
    mount.onModuleAdded.subscribe([&events](Module& m) { events.push_back("added " + m.label); });
    mount.onModuleMounted.subscribe([&events](Module& m) { events.push_back("mounted " + m.label); });
    mount.onModuleUnmounted.subscribe([&events](Module& m) { events.push_back("unmounted " + m.label); });
    mount.onModuleRemoved.subscribe([&events](Module& m) { events.push_back("removed " + m.label); });
  }
  // A mount with child modules named A, B, C ... whose events go to `events_`.
  ModuleMount& mountWith(int count, bool mountFirst = true) {
    // The children are created before record() subscribes, yet no event is lost: the mount loads
    // them after this callback has run, as the "added" entries in the first test show.
    build([this, count, mountFirst](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Mount");
      ModuleMount& mount = o.addComponent<ModuleMount>();
      // With false, nothing is mounted after loading. The two rows that cycle from nothing need
      // that as their starting point.
      mount.mountFirstAvailableModuleAtStart = mountFirst;
      // The letter also tells the index in the mount: i = 0, 1, 2 gives A, B, C. The table's test
      // body rebuilds the names in the same way.
      for (int i = 0; i < count; ++i) module(s, std::string(1, static_cast<char>('A' + i)), &o);
      record(mount, events_);
    });
    return component<ModuleMount>("Mount");
  }

  Events events_;
};

TEST_F(ModuleMountTest, TheFirstChildIsMountedAndTheOthersWaitSwitchedOff) {
  ModuleMount& mount = mountWith(2);
  // A is mounted before B is added, so the mount does not wait until it has loaded all its
  // children.
  EXPECT_EQ(events_, (Events{"added A", "mounted A", "added B"}));
  EXPECT_EQ(mount.MountedModule(), &loaded("A"));
  EXPECT_EQ(mount.MountedModuleIndex(), 0);
  EXPECT_TRUE(object("A").activeSelf());
  EXPECT_FALSE(object("B").activeSelf());
  ASSERT_EQ(mount.Modules().size(), 2u);
}

TEST_F(ModuleMountTest, AChildWithTheIdOfALoadedModuleIsLeftOut) {
  build([this](engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Mount");
    ModuleMount& mount = o.addComponent<ModuleMount>();
    // Both modules get the id "gun" but keep different labels, so the log tells which of the two
    // was taken: the one that comes first among the children.
    module(s, "A", &o, "gun");
    module(s, "Twin", &o, "gun");
    record(mount, events_);
  });
  EXPECT_EQ(events_, (Events{"added A", "mounted A"}));
  EXPECT_EQ(component<ModuleMount>("Mount").Modules().size(), 1u);
  // A loaded module that waits is switched off, but a child that was left out is not touched and
  // stays active below the mount.
  EXPECT_TRUE(object("Twin").activeSelf()) << "left where it was";
}

// One row of the table: the scene to build, what to do with it and what must come of it. A
// mountedIndex of -1 means that nothing is mounted at the end.
struct MountCase {
  const char* name;
  int modules;
  bool mountFirst;
  // Takes the fixture as well as the mount, because the rows are built before a scene exists. An
  // action can look up modules by name only once the test runs.
  std::function<void(ModuleMount&, ModuleMountTest&)> act;
  Events events;  // after loading
  int mountedIndex;
  // Googletest finds this function through the argument's type and prints the row's name. Without
  // it a failure would show the raw bytes of the struct.
  friend void PrintTo(const MountCase& row, std::ostream* out) { *out << row.name; }
};

// Adds the table row to the scene fixture. The fixture is a public base, which lets the test body
// pass *this to an action that takes a ModuleMountTest.
class MountSequences : public ModuleMountTest, public ::testing::WithParamInterface<MountCase> {};

TEST_P(MountSequences, RaiseTheirEventsInOrder) {
  const MountCase& c = GetParam();
  ModuleMount& mount = mountWith(c.modules, c.mountFirst);
  // Drops what loading has logged, for example "added A", "mounted A", "added B", so that a row
  // lists just what its action causes.
  events_.clear();
  c.act(mount, *this);
  EXPECT_EQ(events_, c.events);
  EXPECT_EQ(mount.MountedModuleIndex(), c.mountedIndex);
  // The objects are found by name in the scene and not through the mount, so modules that the
  // action took out of the mount are checked as well: they must be inactive.
  for (int i = 0; i < c.modules; ++i) {
    const std::string name(1, static_cast<char>('A' + i));
    // The null test comes first since some rows end with nothing mounted. This is then false for
    // each name, and all the objects must be inactive.
    const bool mounted = mount.MountedModule() != nullptr && mount.MountedModule()->label == name;
    EXPECT_EQ(object(name).activeSelf(), mounted) << name << " is active exactly while mounted";
  }
}

// Must be called from inside an action, when the scene has been built, and not while the table is
// being set up.
Module& named(ModuleMountTest& test, const char* name) {
  return test.loaded(name);
}

// Rows with mountFirst start with A mounted at index 0. The generator at the end names each test
// after its row, so row names must be unique and made of letters and digits, as googletest
// requires.
INSTANTIATE_TEST_SUITE_P(
    ModuleMount, MountSequences,
    ::testing::Values(
        MountCase{"BackwardFromNothingMountsTheLast",
                  3,
                  false,
                  [](ModuleMount& m, auto&) { m.Cycle(false); },
                  {"mounted C"},
                  2},
        MountCase{"ForwardFromNothingMountsTheFirst",
                  3,
                  false,
                  [](ModuleMount& m, auto&) { m.Cycle(true); },
                  {"mounted A"},
                  0},
        MountCase{"ForwardOnTheLastWrapsToTheFirst",
                  3,
                  true,
                  [](ModuleMount& m, auto&) {
                    // Index 2 is the last of three modules, so the step forward has to wrap to 0.
                    // Both moves unmount the old module before they mount the new one, which makes
                    // four events.
                    m.MountModule(2);
                    m.Cycle(true);
                  },
                  {"unmounted A", "mounted C", "unmounted C", "mounted A"},
                  0},
        MountCase{"BackwardOnTheFirstWrapsToTheLast",
                  3,
                  true,
                  [](ModuleMount& m, auto&) { m.Cycle(false); },
                  {"unmounted A", "mounted C"},
                  2},
        MountCase{"OneModuleDoesNotCycle", 1, true, [](ModuleMount& m, auto&) { m.Cycle(true); }, {}, 0},
        MountCase{"MountingTheMountedModuleUnmountsItFirst",
                  2,
                  true,
                  [](ModuleMount& m, ModuleMountTest& test) { m.MountModule(&named(test, "A")); },
                  {"unmounted A", "mounted A"},
                  0},
        MountCase{"ANegativeIndexOnlyUnmounts",
                  2,
                  true,
                  [](ModuleMount& m, auto&) { m.MountModule(-1); },
                  {"unmounted A"},
                  -1},
        MountCase{"AnIndexPastTheEndChangesNothing",
                  2,
                  true,
                  [](ModuleMount& m, auto&) { m.MountModule(2); },
                  {},
                  0},
        MountCase{"AnIdMountsItsModule",
                  3,
                  true,
                  [](ModuleMount& m, auto&) { m.MountModule(std::string_view("B")); },
                  {"unmounted A", "mounted B"},
                  1},
        MountCase{"AnUnknownIdChangesNothing",
                  2,
                  true,
                  [](ModuleMount& m, auto&) { m.MountModule(std::string_view("Z")); },
                  {},
                  0},
        MountCase{"UnmountingAllRaisesNothingAndEmptiesTheMount",
                  3,
                  true,
                  [](ModuleMount& m, auto&) {
                    // A was mounted and three modules were loaded, yet the expected list is empty.
                    // A listener that follows the mounted module through events alone does not
                    // learn of this call.
                    m.UnmountAllModules();
                    // Checked inside the action because a row has no field for the number of
                    // loaded modules.
                    EXPECT_TRUE(m.Modules().empty());
                  },
                  {},
                  -1},
        MountCase{"RemovingAModuleBeforeTheMountedOneKeepsTheMountedOne",
                  3,
                  true,
                  [](ModuleMount& m, ModuleMountTest& test) {
                    // C sits at index 2 while A at index 0 is removed. The list moves up and C
                    // ends at index 1, so the mounted index has to drop with it; left at 2 it
                    // would point past the two modules that remain.
                    m.MountModule(2);
                    m.RemoveModule(named(test, "A"));
                    EXPECT_EQ(m.MountedModule(), &named(test, "C"));
                  },
                  {"unmounted A", "mounted C", "removed A"},
                  1},
        MountCase{"RemovingTheMountedModuleUnmountsItFirst",
                  3,
                  true,
                  [](ModuleMount& m, ModuleMountTest& test) { m.RemoveModule(named(test, "A")); },
                  {"unmounted A", "removed A"},
                  -1},
        MountCase{"RemovingAModuleAfterTheMountedOneLeavesTheIndex",
                  3,
                  true,
                  [](ModuleMount& m, ModuleMountTest& test) { m.RemoveModule(named(test, "C")); },
                  {"removed C"},
                  0}),
    [](const ::testing::TestParamInfo<MountCase>& row) { return row.param.name; });

TEST_F(ModuleMountTest, MountingAModuleThatIsNotLoadedLogsAndLeavesNothingMounted) {
  ModuleMount& mount = mountWith(1);
  // Made in the running scene and never given to AddModule(), which is what makes the request
  // fail.
  Module& stray = scene().createObject("Stray").addComponent<Module>();
  events_.clear();
  mount.MountModule(&stray);
  // A is given up before the request fails, so the mount ends empty. An unknown id or an index
  // past the end behaves differently: there the mounted module stays.
  EXPECT_EQ(events_, (Events{"unmounted A"}));
  EXPECT_EQ(mount.MountedModule(), nullptr);
  EXPECT_EQ(
      logCount("Cannot mount a module that hasn't been added to the module mount yet. Call the AddModule "
               "function first."),
      1);
}

TEST_F(ModuleMountTest, OnlyAcceptedKindsAreLoaded) {
  // Two type objects without any data are enough, since what counts is which object a module's
  // handle points to.
  ModuleType gun;
  ModuleType shield;
  build([&](engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Mount");
    ModuleMount& mount = o.addComponent<ModuleMount>();
    mount.specifyMountableTypes = true;
    mount.mountableTypes = {engine::Handle<ModuleType>(&gun)};
    // Shield is put first so that mounting the first available module has to pass over it: Gun is
    // mounted although it is the second child.
    module(s, "Shield", &o).moduleType = engine::Handle<ModuleType>(&shield);
    module(s, "Gun", &o).moduleType = engine::Handle<ModuleType>(&gun);
    record(mount, events_);
  });
  EXPECT_EQ(events_, (Events{"added Gun", "mounted Gun"}));
  EXPECT_EQ(logCount("Skipping loading of child module as it is an incompatible type for this module mount."),
            1);

  Module& loose = module(scene(), "Loose", nullptr);
  loose.moduleType = engine::Handle<ModuleType>(&shield);
  // Counting all lines before the call catches a new message whatever its text, which logCount()
  // with a fixed text would not.
  const std::size_t lines = logLines_.size();
  component<ModuleMount>("Mount").AddModule(loose, true);
  EXPECT_EQ(component<ModuleMount>("Mount").Modules().size(), 1u);
  EXPECT_EQ(logLines_.size(), lines) << "a direct load of the wrong kind is ignored without a word";
}

TEST_F(ModuleMountTest, DefaultModulesAreMadeFromTheirTemplatesAfterTheChildren) {
  ModuleType gun;
  ModuleType shield;
  engine::Resources& resources = engine_.resources();
  engine::SceneObject& cannon = resources.addTemplate("Test/Cannon", "Cannon");
  Module& cannonModule = cannon.addComponent<Module>();
  cannonModule.label = "Cannon";
  // The id differs from that of the child module below. With equal ids the copy could be left out
  // as a duplicate, as happens to children.
  cannonModule.m_ID = "cannon";
  cannonModule.moduleType = engine::Handle<ModuleType>(&gun);
  engine::SceneObject& barrier = resources.addTemplate("Test/Barrier", "Barrier");
  // This module gets no label. The message expected below names the template by its object,
  // Barrier.
  Module& barrierModule = barrier.addComponent<Module>();
  barrierModule.moduleType = engine::Handle<ModuleType>(&shield);

  build([&](engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Mount");
    // Away from the origin, so that a copy placed at the mount can be told from one left at a
    // default position.
    o.setPosition({5.0f, 0.0f, 0.0f});
    ModuleMount& mount = o.addComponent<ModuleMount>();
    mount.specifyMountableTypes = true;
    mount.mountableTypes = {engine::Handle<ModuleType>(&gun)};
    // A refused type and an empty handle stand before the accepted one, so the test also shows
    // that neither of them ends the loading of the list.
    mount.defaultModuleTemplates = {
        engine::Handle<Module>(&barrierModule), {}, engine::Handle<Module>(&cannonModule)};
    module(s, "Child", &o).moduleType = engine::Handle<ModuleType>(&gun);
    record(mount, events_);
  });
  // Cannon is added without being mounted, because Child was loaded first and has already taken
  // the mount.
  EXPECT_EQ(events_, (Events{"added Child", "mounted Child", "added Cannon"}));
  EXPECT_EQ(
      logCount("Skipping the default module template Barrier as its module type is incompatible with the "
               "module mount Mount."),
      1);
  const ModuleMount& mount = component<ModuleMount>("Mount");
  ASSERT_EQ(mount.Modules().size(), 2u);
  const engine::SceneObject& made = mount.Modules()[1]->object();
  EXPECT_EQ(made.parent(), &object("Mount"));
  EXPECT_EQ(made.position(), engine::Vec3(5.0f, 0.0f, 0.0f)) << "placed at the mount";
  EXPECT_NE(&made, &cannon) << "a copy, not the template";
}

TEST_F(ModuleMountTest, TheRootReachesEveryLoadedModuleAndItsUsersEvenBeforeTheyWereCreated) {
  build([this](engine::Scene& s) {
    engine::SceneObject& ship = s.createObject("Ship");
    engine::SceneObject& o = s.createObject("Mount", &ship);
    o.addComponent<ModuleMount>();
    module(s, "A", &o);
    module(s, "B", &o);
    // Barrel hangs below B, the module that waits switched off, so its listener has not woken up
    // when the root is set.
    s.createObject("Barrel", s.findAny("B")).addComponent<RootListener>();
  });
  ModuleMount& mount = component<ModuleMount>("Mount");
  // The root is given after loading, so the mount has to pass it to the modules already in its
  // list, the waiting one included.
  mount.SetRootTransform(object("Ship").handle());
  EXPECT_EQ(loaded("A").RootTransform().get(), &object("Ship"));
  EXPECT_EQ(loaded("B").RootTransform().get(), &object("Ship"));
  mount.MountModule(1);  // B wakes up for the first time
  EXPECT_EQ(component<RootListener>("Barrel").root.get(), &object("Ship"));
}

TEST_F(ModuleMountTest, AModuleCannotBeLoadedIntoAMountItCarries) {
  build([](engine::Scene& s) {
    engine::SceneObject& carrier = s.createObject("Carrier");
    carrier.addComponent<Module>().m_ID = "carrier";
    // With loading of children off the mount starts empty, and the AddModule() call below is the
    // one attempt to load anything.
    s.createObject("Mount", &carrier).addComponent<ModuleMount>().loadExistingChildModules = false;
  });
  // The carrier is the mount's own parent. If it were taken in and switched off as a waiting
  // module, the mount would go dark with it, so the test checks both the empty list and that the
  // mount is still active.
  component<ModuleMount>("Mount").AddModule(component<Module>("Carrier"), true);
  EXPECT_TRUE(component<ModuleMount>("Mount").Modules().empty());
  EXPECT_TRUE(object("Mount").activeInHierarchy());
}

}  // namespace
}  // namespace game::zeltra
