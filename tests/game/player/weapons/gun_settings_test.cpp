/*
 * Presses Tab at chosen intervals and checks that the settings screen, the look lock, shooting and
 * the pointer switch together, while the active flag follows 0.1 s later. Since the next Tab goes
 * by that late flag and not by the canvas, the waits between presses decide the outcome.
 */
#include "game/player/weapons/gun_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// A settings canvas, hidden, over a runner and a projectile gun that stand still (both switched off:
// the screen only writes their flags).
class GunSettingsTest : public engine::testing::EngineFixture {
 protected:
  GunSettingsTest() : input_(engine::installInput(engine_)) {}

  GunSettings& build() {
    GunSettings* made = nullptr;
    load("Range", [&](engine::Scene& scene) {
      engine::SceneObject& player = scene.createObject("PlayerObj");
      auto& runner = player.addComponent<playerMovement>();
      runner.setEnabled(false);
      auto& gun = player.addComponent<ProjectileGun>();
      gun.setEnabled(false);
      engine::SceneObject& screen = scene.createObject("GunSettingsCanvas");
      screen.addComponent<engine::Canvas>().setEnabled(false);
      auto& settings = screen.addComponent<GunSettings>();
      settings.fpsMovement = engine::Handle<playerMovement>(&runner);
      settings.gun = engine::Handle<ProjectileGun>(&gun);
      made = &settings;
    });
    frames(1);
    return *made;
  }
  // The key is down for exactly one frame. The release is seen in the next one, so a caller must
  // step at least one frame before pressing again, as the rows do.
  void tab() {
    engine::scriptedInput(engine_)->setKey(engine::Key::Tab, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::Tab, false);
  }

  engine::Input& input_;
};

TEST_F(GunSettingsTest, TabOpensAndClosesTheScreenAndTheFlagFollowsLate) {
  struct Row {
    const char* what;
    std::vector<int> framesAfterEachTab;
    bool expectOpen;
    bool expectActive;
  };
  // At 1/64 s a frame, 0.1 s is 6.4 frames: waits of 2 and 4 stay inside it, 8 and 16 pass it. In
  // {2, 16} the second Tab still finds the flag false and opens again; then both delayed flips
  // run, false to true to false, leaving an open screen with a false flag.
  const Row rows[] = {
      {"one Tab opens", {16}, true, true},
      {"the flag is still false inside the 0.1 s", {4}, true, false},
      {"a second Tab after the flip closes", {8, 16}, false, false},
      {"a second Tab inside 0.1 s opens again and flips the flag back", {2, 16}, true, false},
      {"so the third Tab opens once more", {2, 16, 16}, true, true},
  };
  for (const Row& row : rows) {
    GunSettings& settings = build();
    for (const int wait : row.framesAfterEachTab) {
      tab();
      frames(wait);
    }
    EXPECT_EQ(settings.canvas->enabled(), row.expectOpen) << row.what;
    // Checked apart from the other values, since it can differ from the canvas even after the
    // delay has passed.
    EXPECT_EQ(settings.active, row.expectActive) << row.what;
    EXPECT_EQ(settings.fpsMovement->lockLook, row.expectOpen) << row.what;
    EXPECT_EQ(settings.gun->shootingEnabled, !row.expectOpen) << row.what;
    EXPECT_EQ(input_.pointerVisible(), row.expectOpen) << row.what;
    EXPECT_EQ(input_.pointerLocked(), !row.expectOpen) << row.what;
  }
}

}  // namespace
}  // namespace game
