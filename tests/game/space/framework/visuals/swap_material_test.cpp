/*
 * Checks the swapping of materials on a ship's renderers and the way back. The scene holds two
 * visible meshes and an inactive one, and the tests compare the names of the materials they show
 * after each call.
 */
#include "game/space/framework/visuals/swap_material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A ship whose two meshes show the materials "A", "HullB" and "Glass"; the swap list is A -> B, B -> C.
class SwapMaterialTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::Resources& r = s.engine().resources();
      auto mat = [&r](const char* name) {
        const std::string path = std::string("Test/") + name;
        // A and B are asked for several times, so a material already registered is handed out
        // again and not registered twice.
        if (auto known = r.load<engine::Material>(path)) return known;
        return engine::registerMaterial(r, path);
      };
      engine::SceneObject& ship = s.createObject("Ship");
      auto& swap = ship.addComponent<SwapMaterial>();
      swap.swapMaterialItems = {{mat("A"), mat("B")}, {mat("B"), mat("C")}};
      auto& body = s.createObject("Body", &ship).addComponent<engine::Renderer>();
      body.setMaterials({mat("A"), mat("HullB")});
      s.createObject("Canopy", &ship).addComponent<engine::Renderer>().setMaterials({mat("Glass")});
      engine::SceneObject& spare = s.createObject("Spare", &ship);
      spare.addComponent<engine::Renderer>().setMaterials({mat("A")});
      // Switched off before the creation step, so the swap does not pick this renderer up.
      spare.setActive(false);
    });
  }
  std::vector<std::string> names(const char* object) {
    std::vector<std::string> out;
    for (const auto& m : component<engine::Renderer>(object).materials()) out.push_back(m->name());
    return out;
  }
};

TEST_F(SwapMaterialTest, SwapTriesTheItemsInOrderOnWhatTheEarlierOnesLeftAndRevertRunsThemBack) {
  SwapMaterial& swap = component<SwapMaterial>("Ship");
  swap.Swap();
  EXPECT_EQ(names("Body"), (std::vector<std::string>{"C", "C"}))
      << "A became B, then B became C; HullB holds B";
  EXPECT_EQ(names("Canopy"), std::vector<std::string>{"Glass"});
  EXPECT_EQ(names("Spare"), std::vector<std::string>{"A"}) << "inactive at the creation step";
  // The result is what trying B to A before C to B gives. The other way round, one call would
  // carry C through B to A.
  swap.Revert();
  EXPECT_EQ(names("Body"), (std::vector<std::string>{"B", "B"})) << "C turns into B, and not further";
  swap.Revert();
  // The slot that began as HullB ends as A too: the way back follows the list, not the materials
  // first shown.
  EXPECT_EQ(names("Body"), (std::vector<std::string>{"A", "A"}));
}

}  // namespace
}  // namespace game::zeltra
