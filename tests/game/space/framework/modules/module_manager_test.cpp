/*
 * Checks that a module manager on a vehicle hears about modules being mounted and unmounted.
 * Notifications reach it from mounts found when the scene is created and from mounts added to the
 * vehicle later, and they stop once a mount is removed. A recording subclass writes each one to a
 * list, whose order shows how the creation order of manager and mount affects what is heard.
 */
#include "game/space/framework/modules/module_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

// `heard` is used without a null check and the hooks already run while the scene is built, so it
// must be set right after the component is added.
class RecordingManager : public engine::ComponentOf<RecordingManager, ModuleManager> {
 public:
  Events* heard = nullptr;
  void OnModuleMounted(Module& m) override { heard->push_back("mounted " + m.label); }
  void OnModuleUnmounted(Module& m) override { heard->push_back("unmounted " + m.label); }
};

class ModuleManagerTest : public testing::SpaceFixture {
 protected:
  static Module& module(engine::Scene& s, const std::string& name, engine::SceneObject& parent) {
    Module& m = s.createObject(name, &parent).addComponent<Module>();
    m.label = name;
    m.m_ID = name;
    return m;
  }
  // Makes the modules children of the mount's object, in the given order; the mount starts with
  // the first one, and Cycle(true) moves on to the next.
  static void mountWith(engine::Scene& s, engine::SceneObject& o, const std::vector<std::string>& modules) {
    o.addComponent<ModuleMount>();
    for (const std::string& name : modules) module(s, name, o);
  }

  Events heard_;
};

TEST_F(ModuleManagerTest, AManagerCreatedBeforeItsMountHearsTheMountAndThenItsRecordOfWhatWasActive) {
  build([this](engine::Scene& s) {
    engine::SceneObject& ship = s.createObject("Ship");
    ship.addComponent<Vehicle>();
    ship.addComponent<RecordingManager>().heard = &heard_;
    mountWith(s, s.createObject("Mount", &ship), {"A", "B"});
  });
  // Its creation step ran first and recorded both modules while they were still active; the vehicle
  // hands it nothing of its own.
  EXPECT_EQ(heard_, (Events{"mounted A", "mounted A", "mounted B"}));
}

TEST_F(ModuleManagerTest, AManagerCreatedAfterItsMountHearsEachActiveModuleOnce) {
  build([this](engine::Scene& s) {
    engine::SceneObject& ship = s.createObject("Ship");
    ship.addComponent<Vehicle>();
    // The mount comes before the manager on the same object, so by the time the manager is created
    // A is mounted and B is no longer active. Only A is reported, and only once.
    mountWith(s, ship, {"A", "B"});
    ship.addComponent<RecordingManager>().heard = &heard_;
  });
  EXPECT_EQ(heard_, (Events{"mounted A"}));
  component<ModuleMount>("Ship").Cycle(true);
  EXPECT_EQ(heard_, (Events{"mounted A", "unmounted A", "mounted B"}));
}

TEST_F(ModuleManagerTest, AMountAddedDuringPlayIsHeardOnceAndAMountRemovedIsHeardNoMore) {
  build([this](engine::Scene& s) {
    engine::SceneObject& ship = s.createObject("Ship");
    ship.addComponent<Vehicle>();
    ship.addComponent<RecordingManager>().heard = &heard_;
    // Stands outside the ship, so its modules are unknown to the manager until the mount is added
    // by hand.
    engine::SceneObject& spare = s.createObject("Spare");
    mountWith(s, spare, {"X", "Y"});
  });
  heard_.clear();
  Vehicle& ship = component<Vehicle>("Ship");
  ModuleMount& spare = component<ModuleMount>("Spare");
  // X was mounted before the mount joined the ship, so joining has to report it; waiting for the
  // next change would miss it.
  ship.AddModuleMount(spare);
  EXPECT_EQ(heard_, (Events{"mounted X"}));
  spare.Cycle(true);
  EXPECT_EQ(heard_, (Events{"mounted X", "unmounted X", "mounted Y"})) << "one delivery per event";
  EXPECT_EQ(spare.RootTransform().get(), &object("Ship"));

  heard_.clear();
  ship.RemoveModuleMount(spare);
  // Removal reports the mounted module as gone, and the cycle that follows adds nothing, which
  // shows the manager no longer listens to this mount.
  EXPECT_EQ(heard_, (Events{"unmounted Y"}));
  spare.Cycle(true);
  EXPECT_EQ(heard_, (Events{"unmounted Y"}));
  ship.RemoveModuleMount(spare);
  EXPECT_EQ(heard_, (Events{"unmounted Y"})) << "a mount that is not listed changes nothing";
}

}  // namespace
}  // namespace game::zeltra
