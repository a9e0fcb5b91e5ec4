/*
 * Checks the pause menu: which buttons open and close it, what happens to time and the pointer,
 * and how its settings reach the player. The fixture builds the menu and a player and runs one
 * frame, after which the menu is closed, and the tests then use scripted button presses or call
 * the menu's handlers directly.
 */
#include "game/combat/hud/in_game_menu.h"

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/combat/common/health.h"
#include "game/combat/hud/hud_menus.h"
#include "game/combat/player/player_input_handler.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

class InGameMenuTest : public TemplateFixture {
 protected:
  void SetUp() override {
    load("Menu", [](engine::Scene& s) {
      scenes::kit::templateAudio(s);
      scenes::kit::templatePlayer(s, engine::Vec3(0.0f));
      auto& hud = s.createObject("Hud");
      auto& menu = hud.addComponent<InGameMenuManager>();
      menu.menuRoot = s.createObject("MenuRoot", &hud).handle();
      engine::SceneObject& controls = s.createObject("Controls", &hud);
      // The control sheet starts hidden, so it is visible just in the test that asks for it.
      controls.setActive(false);
      menu.controlImage = controls.handle();
      auto& toggle = s.createObject("Invincible", &hud).addComponent<HudToggle>();
      menu.invincibilityToggle = engine::Handle<HudToggle>(&toggle);
    });
    frames(1);
  }
  // The button is held for one frame and released for another, so that pressing the same button
  // again counts as a new press. Frames still run while the menu holds the time scale at 0.
  void press(const char* button) {
    engine::scriptedInput(engine_)->setButton(button, true);
    frames(1);
    engine::scriptedInput(engine_)->setButton(button, false);
    frames(1);
  }
  bool menuOn() { return object("MenuRoot").activeSelf(); }
  InGameMenuManager& menu() { return *object("Hud").getComponent<InGameMenuManager>(); }
};

TEST_F(InGameMenuTest, PauseOpensAndClosesCancelOnlyCloses) {
  EXPECT_FALSE(menuOn());
  press("Cancel");
  EXPECT_FALSE(menuOn());
  press("Pause Menu");
  EXPECT_TRUE(menuOn());
  EXPECT_EQ(engine_.time().timeScale, 0.0f);
  EXPECT_FALSE(engine_.system<engine::Input>()->pointerLocked());
  press("Pause Menu");
  EXPECT_FALSE(menuOn());
  EXPECT_EQ(engine_.time().timeScale, 1.0f);
  EXPECT_TRUE(engine_.system<engine::Input>()->pointerLocked());
  // Opens the menu once more so that Cancel has something to close, after the start of the test
  // showed that it opens nothing.
  press("Pause Menu");
  press("Cancel");
  EXPECT_FALSE(menuOn());
}

TEST_F(InGameMenuTest, EitherButtonFirstHidesTheControlSheet) {
  // With the sheet open the first press closes just the sheet, and the second closes the menu.
  // Both buttons must take these two steps.
  for (const char* button : {"Pause Menu", "Cancel"}) {
    menu().SetPauseMenuActivation(true);
    menu().OnShowControlButtonClicked(true);
    press(button);
    EXPECT_FALSE(object("Controls").activeSelf()) << button;
    EXPECT_TRUE(menuOn()) << button;
    press(button);
    EXPECT_FALSE(menuOn()) << button;
  }
}

TEST_F(InGameMenuTest, SettingsReachThePlayer) {
  // The toggle is switched as a widget, so this also covers the menu's subscription to it. The
  // sensitivity below goes straight to the handler.
  object("Invincible").getComponent<HudToggle>()->setIsOn(true);
  EXPECT_TRUE(object("Player").getComponent<Health>()->invincible);
  menu().OnMouseSensitivityChanged(2.5f);
  EXPECT_EQ(object("Player").getComponent<PlayerInputHandler>()->lookSensitivity, 2.5f);
}

}  // namespace
}  // namespace game::testing
