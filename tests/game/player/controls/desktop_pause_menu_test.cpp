/*
 * Drives the desktop pause menu inside the loaded home world by key, tap and slider, then reads
 * the outcome from the engine: game clock, quit flag, master volume, stored settings and the
 * controller's look rate. Whether the menu is up is judged two ways, by its own isOpen and by
 * whether its object lies on the screen. The last test sets both sliders, loads the forest while
 * still paused and expects the settings, but not the pause, to carry over.
 */
#include "game/player/controls/desktop_pause_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class DesktopPauseMenuTest : public testing::HomeWorldFixture {
 protected:
  // The store is written before the home scene loads, so code that reads the key while starting
  // finds it already set.
  void SetUp() override {
    store().setString(keys::kAlreadyTutorialShow, "True");
    loadHome();
    frames(2);
  }
  // Press and release get a frame each, so the next call counts as a fresh press and not as a key
  // still held.
  void escape() {
    engine::scriptedInput(engine_)->setKey(engine::Key::Escape, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::Escape, false);
    frames(1);
  }
  // Looked up afresh on each call, because loading another scene replaces the object behind it.
  DesktopPauseMenu& menu() { return *object("PauseMenu").getComponent<DesktopPauseMenu>(); }
  // Whether the menu's middle lies on the screen.
  bool shown() {
    const engine::Vec2 screen = engine_.system<engine::Input>()->screenSize();
    const engine::Vec3 p = object("PauseMenu").position();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
  }
  engine::Slider& slider(const std::string& name) { return *object(name).getComponent<engine::Slider>(); }
  float lookRate() {
    return object("RigidBodyFPSController")
        .getComponent<RigidbodyFirstPersonController>()
        ->mouseLook.XSensitivity;
  }
};

// Escape stops the game's time under the menu and gives it back; Resume does what Escape does.
TEST_F(DesktopPauseMenuTest, EscapeOpensAndClosesTheMenuAndTheGamesTime) {
  EXPECT_FALSE(shown());
  escape();
  EXPECT_TRUE(menu().isOpen());
  EXPECT_TRUE(shown());
  // Read once the menu is open. Exact equality holds only if the eight frames below add nothing at
  // all to the clock.
  const double pausedAt = engine_.time().time;
  frames(8);
  EXPECT_EQ(engine_.time().time, pausedAt) << "the game's time stands still";
  escape();
  EXPECT_FALSE(shown());
  frames(8);
  EXPECT_GT(engine_.time().time, pausedAt);

  escape();
  tap("PauseResume");
  frames(1);
  EXPECT_FALSE(menu().isOpen());
  EXPECT_FALSE(shown());
  // Checked before Quit is tapped, so that the true below cannot be left over from Resume.
  EXPECT_FALSE(engine_.quitRequested());
  escape();
  tap("PauseQuit");
  EXPECT_TRUE(engine_.quitRequested());
}

// Open, the menu holds everything under it: Options, the planet list and the keys behind do nothing, and
// only its own controls answer.
TEST_F(DesktopPauseMenuTest, OpenItHoldsEverythingUnderIt) {
  escape();
  const engine::Vec3 optionsAway = object("Options").localPosition();
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), optionsAway) << "the options panel stays away";
  tap("BForest");
  EXPECT_FALSE(gate().dial.AutoDial) << "the planet list dials nothing";
  tap("36");
  EXPECT_EQ(gate().dial.AdressCount, 0) << "nor does the key behind";

  const engine::Rect track = object("PauseVolume").getComponent<engine::UiRect>()->screenRect();
  // A quarter of the way along the track, at half its height, should read 25; the check allows 1
  // either way.
  engine::scriptedInput(engine_)->tap(track.min + track.size() * engine::Vec2(0.25f, 0.5f));
  frames(2);
  EXPECT_NEAR(slider("PauseVolume").value(), 25.0f, 1.0f) << "its slider follows the finger";
  tap("PauseResume");
  EXPECT_FALSE(menu().isOpen());
  // The same tap that did nothing above now moves the panel, which shows that the open menu had
  // held it back.
  tap("Reglages");
  EXPECT_NE(object("Options").localPosition(), optionsAway) << "and once it is closed Options answers";
}

// The volume and the look's speed are the player's: set in one world they hold in the next, at once, and
// are shown in words.
TEST_F(DesktopPauseMenuTest, VolumeAndLookSpeedAreStoredAndHoldInTheNextWorld) {
  const float sceneRate = lookRate();
  // The slider shows a hundred times the sensitivity, rounded: a rate of 0.6 stands at 60.
  EXPECT_FLOAT_EQ(slider("PauseLookSpeed").value(), std::round(sceneRate * 100.0f));
  EXPECT_FLOAT_EQ(slider("PauseVolume").value(), 100.0f);
  escape();
  slider("PauseVolume").setValue(40.0f);
  slider("PauseLookSpeed").setValue(60.0f);
  // No frame has run since setValue, so the slider's change has to reach the audio and the
  // controller within that call.
  EXPECT_FLOAT_EQ(engine_.system<engine::AudioSystem>()->masterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(lookRate(), 0.6f);
  EXPECT_EQ(object("PauseVolume Text").getComponent<engine::TextLabel>()->text, "Volume 40%");
  EXPECT_EQ(store().getInt(keys::kDesktopVolume, 0), 40);
  EXPECT_EQ(store().getInt(keys::kDesktopLookSpeed, 0), 60);

  // The menu is still open here, which is what gives the time scale check below its point.
  engine_.loadScene(std::string(scenes::kForest));
  frames(2);
  EXPECT_FALSE(menu().isOpen());
  EXPECT_EQ(engine_.time().timeScale, 1.0f) << "a world left while paused does not leave the next one still";
  EXPECT_FLOAT_EQ(lookRate(), 0.6f);
  EXPECT_FLOAT_EQ(slider("PauseVolume").value(), 40.0f);
  EXPECT_FLOAT_EQ(engine_.system<engine::AudioSystem>()->masterVolume(), 0.4f);
}

}  // namespace
}  // namespace game
