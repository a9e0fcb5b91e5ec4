/*
 * Presses keys against a ship with three module mounts and checks, from a log of mount events,
 * which modules changed and in what order. The input addresses mounts by id: "Guns" matches two of
 * them and "Utility" one, so a test sees both that the matches respond and that the other mount is
 * left alone. The constructor builds the scene, binds the input to the ship and empties the log
 * before each test body runs.
 */
#include "game/space/framework/controls/module_mount_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

// A ship with two mounts "Guns" (Left and Right) and one "Utility", three modules each; every mount event
// lands in `events_` as "Left mounted A".
class ModuleMountInputTest : public testing::SpaceFixture {
 protected:
  ModuleMountInputTest() {
    build([this](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.addComponent<Vehicle>();
      for (const auto& [name, id] : {std::pair{"Left", "Guns"}, {"Right", "Guns"}, {"Spare", "Utility"}}) {
        engine::SceneObject& o = s.createObject(name, &ship);
        ModuleMount& mount = o.addComponent<ModuleMount>();
        mount.m_ID = id;
        for (const char* m : {"A", "B", "C"}) {
          Module& module = s.createObject(std::string(name) + m, &o).addComponent<Module>();
          module.label = m;
          module.m_ID = m;
        }
        // The handlers outlive this loop, so each keeps its own copy of the mount's name.
        const std::string who = name;
        mount.onModuleMounted.subscribe(
            [this, who](Module& m) { events_.push_back(who + " mounted " + m.label); });
        mount.onModuleUnmounted.subscribe(
            [this, who](Module& m) { events_.push_back(who + " unmounted " + m.label); });
      }
      auto& input = s.createObject("Input").addComponent<ModuleMountInput>();
      input.moduleMountID = "Guns";
      input.cycleForwardInput = CustomInput("Weapons", "Next Gun", engine::Key::RightBracket);
      input.cycleBackwardInput = CustomInput("Weapons", "Previous Gun", engine::Key::LeftBracket);
      // The number is a module index counted from 0, so 2 picks the third module, "C".
      input.moduleSelectionInputs = {{2, CustomInput("Weapons", "Third Gun", engine::Key::Digit3)}};
    });
    component<ModuleMountInput>("Input").SetVehicle(&component<Vehicle>("Ship"));
    // Drops whatever was logged during setup. Each gun mount now holds "A", and later entries come
    // from the keys a test presses.
    events_.clear();
  }

  Events events_;
};

TEST_F(ModuleMountInputTest, BothCycleKeysInOneFrameGoForwardThenBackOnEveryMatchingMount) {
  // The forward step runs over both mounts (A to B) before the backward step starts (B to A).
  // Everything ends where it began, so the log alone shows that anything happened.
  keys().setKey(engine::Key::RightBracket, true);
  keys().setKey(engine::Key::LeftBracket, true);
  frames(1);
  // In the vehicle's order: of mounts with equal indexes the one met last comes first.
  EXPECT_EQ(events_, (Events{"Right unmounted A", "Right mounted B", "Left unmounted A", "Left mounted B",
                             "Right unmounted B", "Right mounted A", "Left unmounted B", "Left mounted A"}));
  EXPECT_EQ(logCount("Found module"), 2) << "once a frame for each matching mount";
}

TEST_F(ModuleMountInputTest, ASelectionKeyMountsItsIndexOnEveryMatchingMount) {
  tapKey(engine::Key::Digit3);
  EXPECT_EQ(events_, (Events{"Right unmounted A", "Right mounted C", "Left unmounted A", "Left mounted C"}));
  // The spare mount has the id "Utility", so it keeps its first module.
  EXPECT_EQ(component<ModuleMount>("Spare").MountedModuleIndex(), 0);
}

TEST_F(ModuleMountInputTest, AnIdWithoutMountsOrBindingsLeftOutChangeNothing) {
  ModuleMountInput& input = component<ModuleMountInput>("Input");
  // No mount carries this id, so the key finds nothing to cycle. The second half restores the id
  // and takes the binding away instead.
  input.moduleMountID = "Shields";
  tapKey(engine::Key::RightBracket);
  input.moduleMountID = "Guns";
  input.cycleForwardInput.reset();
  tapKey(engine::Key::RightBracket);
  EXPECT_EQ(events_, Events{});
  // The forward binding was reset above and the selection entry is not part of the list, which
  // leaves the backward one.
  std::vector<const CustomInput*> listed;
  input.ListBindings(listed);
  ASSERT_EQ(listed.size(), 1u) << "only the binding the scene gave";
  EXPECT_EQ(listed.front()->action, "Previous Gun");
}

}  // namespace
}  // namespace game::zeltra
