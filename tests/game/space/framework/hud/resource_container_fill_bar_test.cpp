/*
 * Checks that a fill bar image shows how full the resource container on the currently mounted
 * module is. The fixture wires the bar to a mount with three modules; the test then changes the
 * amount or cycles the mount and runs a frame before it reads the image again.
 */
#include "game/space/framework/hud/resource_container_fill_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A mount with "Cannon" (a container at 40 of 100), "Scanner" (none) and "Laser" (a full one), and a bar
// made after it.
class FillBarTest : public testing::SpaceFixture {
 protected:
  FillBarTest() {
    build([](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Mount");
      ModuleMount& mount = o.addComponent<ModuleMount>();
      for (const char* name : {"Cannon", "Scanner", "Laser"}) {
        engine::SceneObject& m = s.createObject(name, &o);
        m.addComponent<Module>().m_ID = name;
        if (std::string(name) == "Scanner") continue;
        auto& tank = m.addComponent<ResourceContainer>();
        // With no change rate the amount moves only through AddRemove, so the expected fractions
        // do not drift as frames pass.
        tank.changeRate = 0.0f;
        tank.startAmount = std::string(name) == "Cannon" ? 40.0f : 100.0f;
      }
      engine::SceneObject& bar = s.createObject("Bar");
      auto& image = bar.addComponent<engine::Image>();
      image.fillMethod = engine::FillMethod::Horizontal;
      auto& fill = bar.addComponent<ResourceContainerFillBar>();
      fill.moduleMount = engine::Handle<ModuleMount>(&mount);
      fill.fillBarImage = engine::Handle<engine::Image>(&image);
    });
    frames(1);
  }
  float shown() { return component<engine::Image>("Bar").fillAmount(); }
};

TEST_F(FillBarTest, TheBarFollowsTheMountedModulesContainerAndKeepsItsLastValueWithoutOne) {
  EXPECT_FLOAT_EQ(shown(), 0.4f) << "the module mounted before the bar existed";
  // 40 - 20 leaves 20 of 100, hence 0.2 on the next frame.
  component<ResourceContainer>("Cannon").AddRemove(-20.0f);
  frames(1);
  EXPECT_FLOAT_EQ(shown(), 0.2f);
  // The first cycle goes from Cannon to Scanner, which has no container, and the second on to
  // Laser, whose 100 of 100 fills the bar.
  component<ModuleMount>("Mount").Cycle(true);
  frames(1);
  EXPECT_EQ(component<ResourceContainerFillBar>("Bar").Container(), nullptr);
  EXPECT_FLOAT_EQ(shown(), 0.2f);
  component<ModuleMount>("Mount").Cycle(true);
  frames(1);
  EXPECT_FLOAT_EQ(shown(), 1.0f);
}

}  // namespace
}  // namespace game::zeltra
