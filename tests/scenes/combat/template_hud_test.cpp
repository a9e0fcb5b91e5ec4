/*
 * Loads the practice level and works its HUD through the Tab key and taps on buttons, then reads
 * back captions, visibility, the time scale and the player's health settings. Each input helper
 * runs the frames its input needs, so a check can follow it directly. The compass test only counts
 * what the level has placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_service.h"
#include "game/combat/common/health.h"
#include "game/combat/template_fixture.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/template_kit.h"
#include "support/pointer_taps.h"

namespace game::testing {
namespace {

constexpr int kSettleFrames = 4;

// The practice level's HUD as the program loads it, driven by keys and button clicks.
class TemplateHudTest : public TemplateFixture {
 protected:
  void SetUp() override {
    engine_.loadScene(scenes::kTemplatePractice);
    frames(kSettleFrames);
  }
  // A finger's tap on the button: down in one frame, up (the click) in the next.
  void tap(const std::string& name) {
    ASSERT_TRUE(support::queueTap(engine_, object(name)));
    frames(2);
  }
  // Press and release fall in separate frames, so the HUD sees the key go down and come up again.
  void tab() {
    engine::scriptedInput(engine_)->setKey(engine::Key::Tab, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::Tab, false);
    frames(1);
  }
  std::string caption(const std::string& button) {
    return object(button + " Text").getComponent<engine::TextLabel>()->text;
  }
  // An object that is switched off is not found, so a closed menu counts as not shown even though
  // it still exists.
  bool shown(const std::string& name) { return scene().findObject(name) != nullptr; }
};

TEST_F(TemplateHudTest, ThePauseMenuStopsTimeAndItsButtonsWork) {
  EXPECT_FALSE(shown("PauseMenu"));
  tab();
  ASSERT_TRUE(shown("PauseMenu"));
  // Frames keep running at time scale 0, which is why the menu's buttons still answer the taps
  // below.
  EXPECT_EQ(engine_.time().timeScale, 0.0f);

  Health& health = *object("Player").getComponent<Health>();
  EXPECT_EQ(caption("InvincibilityToggle"), "Invincible: off");
  tap("InvincibilityToggle");
  EXPECT_TRUE(health.invincible);
  EXPECT_EQ(caption("InvincibilityToggle"), "Invincible: on");
  EXPECT_EQ(caption("FramerateToggle"), "Frame counter: on") << "the counter starts shown";
  tap("FramerateToggle");
  EXPECT_FALSE(shown("FramerateCounter"));

  tap("ControlsButton");
  EXPECT_TRUE(shown("ControlSheet"));
  tab();  // the first press only puts the sheet away
  EXPECT_FALSE(shown("ControlSheet"));
  EXPECT_TRUE(shown("PauseMenu"));

  tap("CloseMenu");
  EXPECT_FALSE(shown("PauseMenu"));
  EXPECT_EQ(engine_.time().timeScale, 1.0f);
}

TEST_F(TemplateHudTest, TheCompassCarriesTheFourDirectionsAndTheEnemies) {
  int directions = 0;
  int enemies = 0;
  for (const auto& marker : object("CompassStrip").children()) {
    const auto* text = marker->getComponent<engine::TextLabel>();
    // Direction markers carry a text label and enemy markers do not, and that alone tells them
    // apart.
    ++(text != nullptr ? directions : enemies);
  }
  EXPECT_EQ(directions, 4);
  EXPECT_GT(enemies, 0);
  EXPECT_EQ(object("AmmosPanel").childCount(), 1u) << "one slot counter for the blaster";
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

}  // namespace
}  // namespace game::testing
