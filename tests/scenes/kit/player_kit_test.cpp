#include "scenes/kit/player_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class MobilePlayerPointerTest : public testing::HomeWorldFixture,
                                public ::testing::WithParamInterface<std::string_view> {
 protected:
  engine::Input& input() { return *engine_.system<engine::Input>(); }
  engine::ScriptedInput& pointer() { return *engine::scriptedInput(engine_); }
};

// The gate worlds are played by touch: clicks on the keys and the screen's buttons, drags across the view,
// Escape, none of them lock or hide the desktop's pointer; a drag turns the view at the player's rate.
TEST_P(MobilePlayerPointerTest, ThePointerStaysFreeAndVisibleAndADragTurnsTheView) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  engine_.loadScene(GetParam());
  frames(2);
  engine::SceneObject& player = object("RigidBodyFPSController");
  const float rate = player.getComponent<RigidbodyFirstPersonController>()->mouseLook.XSensitivity;
  EXPECT_LE(rate, 0.5f) << "degrees a pixel: a mouse's rate, not a finger's";
  const float yaw = player.eulerAngles().y;
  const engine::Vec2 middle = input().screenSize() * 0.5f + engine::Vec2(0.0f, 100.0f);
  pointer().movePointer(middle);
  pointer().pressPointer();
  frames(1);
  for (int step = 1; step <= 4; ++step) {
    pointer().movePointer(middle + engine::Vec2(25.0f * static_cast<float>(step), 0.0f));
    frames(1);
  }
  pointer().releasePointer();
  frames(2);
  EXPECT_NEAR(std::remainder(player.eulerAngles().y - yaw, 360.0f), 100.0f * rate, 1e-2f);
  pointer().setKey(engine::Key::Escape, true);
  frames(1);
  pointer().setKey(engine::Key::Escape, false);
  frames(1);
  pointer().tap(middle);
  frames(3);
  EXPECT_FALSE(input().pointerLocked());
  EXPECT_TRUE(input().pointerVisible());
}

INSTANTIATE_TEST_SUITE_P(GateWorlds, MobilePlayerPointerTest,
                         ::testing::Values(scenes::kHomeWorld, scenes::kForest, scenes::kLava, scenes::kSnow,
                                           scenes::kCave, scenes::kDesert, scenes::kHunt, scenes::kHomeBase),
                         [](const ::testing::TestParamInfo<std::string_view>& row) {
                           std::string name(row.param);
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace
}  // namespace game
