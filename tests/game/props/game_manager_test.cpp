/*
 * Starts a boot scene with a single manager object and checks that the manager switches to the
 * scene at index 1 and survives the switch.
 */
#include "game/combat/template_fixture.h"
#include "game/props/levers.h"

namespace game::testing {
namespace {

class GameManagerTest : public TemplateFixture {};

TEST_F(GameManagerTest, ItLoadsTheFirstLevelAndGoesAlongWithIt) {
  load("Boot", [](engine::Scene& s) { s.createObject("GameManager").addComponent<GameManager>(); });
  frames(1);
  const std::string* first = engine_.scenes().nameAt(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scene().name(), *first);
  engine::SceneObject* manager = scene().findObject("GameManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->getComponent<GameManager>()->started());
  frames(8);
  EXPECT_EQ(scene().name(), *first) << "it hands over once";
  // The same address after eight more frames means the object was neither recreated nor replaced.
  EXPECT_EQ(scene().findObject("GameManager"), manager);
}

}  // namespace
}  // namespace game::testing
