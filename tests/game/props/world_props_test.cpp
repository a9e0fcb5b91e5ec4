/*
 * Tests a door that changes the scene after a delay, and the plain calculations behind monitor
 * tiles and lamp colours. The door test counts scene loads to show that entering twice still leads
 * to one change.
 */
#include "game/props/world_props.h"

#include "engine/physics/collider.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/scene_kit.h"

namespace game::testing {
namespace {

class WorldPropsTest : public TemplateFixture {};

TEST_F(WorldPropsTest, ADoorTheyWalkIntoLoadsItsSceneASecondLaterOnce) {
  int loads = 0;
  engine_.scenes().add("BeyondTheDoor", [&loads](engine::Scene& s) {
    ++loads;
    s.createObject("FarSide");
  });
  // The door refers to its target by index, so the scene has to be registered before its index can
  // be asked for.
  const int target = *engine_.scenes().indexOf("BeyondTheDoor");
  load("DoorHall", [target](engine::Scene& s) {
    auto& door = s.createObject("Door");
    scenes::kit::boxCollider(door, engine::Vec3(2.0f), true);
    door.addComponent<Door_SceneChange>().level_id = target;
    auto& visitor = s.createObject("Visitor");
    scenes::kit::boxCollider(visitor, engine::Vec3(1.0f));
    auto& player = s.createObject("Walker");
    player.setTag(kPlayerTag);
    scenes::kit::boxCollider(player, engine::Vec3(1.0f));
  });
  frames(1);
  auto& door = *object("Door").getComponent<Door_SceneChange>();
  door.onTriggerEnter(*object("Visitor").getComponent<engine::Collider>());
  // canFade stays true for the untagged visitor: the door is still armed.
  EXPECT_TRUE(door.canFade);

  door.onTriggerEnter(*object("Walker").getComponent<engine::Collider>());
  // The second entry comes before the delay is over and must not start another load.
  door.onTriggerEnter(*object("Walker").getComponent<engine::Collider>());
  EXPECT_FALSE(door.canFade);
  // One frame short of a second. The two frames after it cover the 64th and the switch itself.
  frames(63);
  EXPECT_EQ(scene().name(), "DoorHall");
  frames(2);
  EXPECT_EQ(scene().name(), "BeyondTheDoor");
  EXPECT_EQ(loads, 1);
}

TEST_F(WorldPropsTest, MonitorTilesAndLampColours) {
  // Tile 5 fits row 1, column 1 of a 4 by 4 sheet with steps of 0.25; 15 is the last tile, at 3 *
  // 0.25 = 0.75.
  EXPECT_EQ(Monitor::tileOffset(true, 5), engine::Vec2(0.25f, 0.25f));
  EXPECT_EQ(Monitor::tileOffset(true, 15), engine::Vec2(0.75f, 0.75f));
  EXPECT_EQ(Monitor::tileOffset(false, 5), engine::Vec2(0.0f, 0.5f));
  EXPECT_EQ(ButtonLamp::emissionOf(true, eColor::Yellow), engine::Vec4(1.0f, 0.65f, 0.0f, 1.0f));
  // An unlit lamp gives zero in all four parts, alpha included, whatever its colour.
  EXPECT_EQ(ButtonLamp::emissionOf(false, eColor::Blue), engine::Vec4(0.0f));
}

}  // namespace
}  // namespace game::testing
