#include "scenes/kit/player_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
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

// A touch player has only the fire button: held for 8 s it empties the magazine, the label says so, the
// magazine fills by itself after the reload and the rifle fires on while the finger stays. On a desktop
// F holds the same button.
TEST_P(MobilePlayerPointerTest, TheRifleHeldOnFireRefillsByItselfAndItsLabelCountsTheRounds) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  engine_.loadScene(GetParam());
  frames(2);
  const auto& rifle = *object("AutomaticRifle").getComponent<AutomaticGunScriptKavo>();
  auto text = [this](const char* name) { return object(name).getComponent<engine::TextLabel>()->text; };
  EXPECT_EQ(text("CurrentWeaponText"), rifle.storedWeaponName);
  EXPECT_EQ(text("CurrentAmmoText"), std::to_string(rifle.ammo));

  const engine::Vec2 fire = object("FireButton").getComponent<engine::UiRect>()->screenRect().center();
  pointer().beginTouch(0, fire);
  int shots = 0;
  bool sawOutOfAmmo = false;
  const double until = engine_.time().time + 8.0;
  while (engine_.time().time < until) {
    const int before = rifle.currentAmmo;
    frames(1);
    if (rifle.currentAmmo < before) ++shots;
    ASSERT_EQ(text("CurrentAmmoText"), std::to_string(rifle.currentAmmo));
    sawOutOfAmmo |= text("CurrentWeaponText") == AutomaticGunScriptKavo::kOutOfAmmoText;
  }
  EXPECT_TRUE(sawOutOfAmmo);
  EXPECT_GT(shots, rifle.ammo) << "the rifle fires again after its reload, without R";
  pointer().endTouch(0, fire);
  frames(2);
  const int left = rifle.currentAmmo;
  frames(32);
  EXPECT_EQ(rifle.currentAmmo, left) << "the finger lifted, the fire stops";

  pointer().setKey(engine::Key::F, true);
  frames(32);
  EXPECT_LT(rifle.currentAmmo, left) << "F holds the fire button";
  pointer().setKey(engine::Key::F, false);
  frames(2);
  const int afterKey = rifle.currentAmmo;
  frames(32);
  EXPECT_EQ(rifle.currentAmmo, afterKey);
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
