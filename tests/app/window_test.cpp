#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"
#include "engine/settings/memory_settings.h"
#include "engine/window/desktop_window.h"
#include "game/core/manage_wayring.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "scenes/scene_catalog.h"

namespace app {
namespace {

TEST(DisplayChoiceTest, WindowOnlyWhereSomeoneCanSeeItOrAScreenshotNeedsOne) {
  struct Row {
    const char* what;
    std::vector<std::string> args;
    bool hasDisplay;
    Display expected;
  };
  const Row rows[] = {
      {"a desktop", {}, true, Display::Window},
      {"asked headless", {"--headless"}, true, Display::Headless},
      {"a script", {"--script", "s.txt"}, true, Display::Headless},
      {"a script with a screenshot", {"--script", "s.txt", "--screenshot", "a.png"}, false, Display::Headless},
      {"no display", {"--frames", "3"}, false, Display::Headless},
      {"no display, a screenshot", {"--screenshot", "a.png"}, false, Display::Hidden},
      {"a screenshot on a desktop", {"--screenshot", "a.png"}, true, Display::Window},
      {"headless screenshot: the cleared frame", {"--headless", "--screenshot", "a.png"}, false, Display::Headless},
  };
  for (const Row& row : rows) {
    const ParsedOptions parsed = parseOptions(row.args);
    ASSERT_TRUE(parsed.error.empty()) << row.what << ": " << parsed.error;
    EXPECT_EQ(chooseDisplay(parsed.options, DisplayEnvironment{row.hasDisplay}), row.expected) << row.what;
  }
  EXPECT_EQ(Options{}.display, Display::Headless) << "options made in code stay headless";
  EXPECT_EQ(parseOptions({"--screenshot"}).error, "--screenshot needs a file");
}

struct Pixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

// The home world drawn by a hidden window on SDL's offscreen driver, the tutorial already seen.
class HomeWorldPictureTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine_.log().clearSinks();
    Options options;
    options.display = Display::Hidden;
    installPlatform(engine_, options);
    if (engine_.system<engine::DesktopWindow>() == nullptr) GTEST_SKIP() << "no offscreen GL here";
    game::registerGameScenes(engine_.scenes());
    game::ManageWayring::state() = game::WorldGateState{};
    engine_.settings().setString(game::keys::kAlreadyTutorialShow, "True");
    engine_.loadScene(std::string(game::scenes::kHomeWorld));
    frames(2);
  }
  void TearDown() override { engine_.shutdown(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(kFrame);
  }
  engine::SceneObject& object(const std::string& name) { return *engine_.activeScene()->findAny(name); }
  engine::Vec3 onScreen(engine::Vec3 world) {
    return engine::findMainCamera(*engine_.activeScene())->worldToScreenPoint(world);
  }
  void tap(const std::string& name) {
    engine::scriptedInput(engine_)->tap(engine::Vec2(onScreen(object(name).position())));
    frames(2);
  }
  Pixel at(const engine::RgbaImage& picture, engine::Vec3 screen) const {
    const int x = static_cast<int>(screen.x);
    const int row = picture.height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = &picture.pixels[static_cast<std::size_t>(row * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // The camera the player sees through steps aside for the far one for as long as the picture is taken.
  void lookFromFarView() {
    engine::Camera* player = engine::findMainCamera(*engine_.activeScene());
    player->setEnabled(false);
    object("ThridCamera").getComponent<engine::Camera>()->setEnabled(true);
    frames(1);
  }
  Pixel horizonPixel() {
    engine::Camera* player = engine::findMainCamera(*engine_.activeScene());
    lookFromFarView();
    const engine::Vec3 horizon = onScreen(object("Cylinder").position());
    EXPECT_GT(horizon.z, 0.0f);
    const Pixel seen = at(picture(), horizon);
    object("ThridCamera").getComponent<engine::Camera>()->setEnabled(false);
    player->setEnabled(true);
    return seen;
  }
  engine::RgbaImage picture() { return engine_.system<engine::ScreenCapture>()->currentFrame(); }
  static int brightness(Pixel p) { return p.r + p.g + p.b; }

  engine::Engine engine_{std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()};
};

TEST_F(HomeWorldPictureTest, ShowsTheConsoleKeysWhereTheCameraLooks) {
  const engine::RgbaImage shot = picture();
  ASSERT_EQ(shot.width, engine::kDefaultScreenWidth);
  ASSERT_EQ(shot.height, engine::kDefaultScreenHeight);
  int differing = 0;
  for (std::size_t i = 4; i < shot.pixels.size(); i += 4 * 97) differing += shot.pixels[i] != shot.pixels[0];
  EXPECT_GT(differing, 100) << "a blank picture";

  // Keys at the console's sides, clear of the panels along the top and bottom of the screen and of the gun: each is
  // paler than the console's stone just inside the ring of keys, which faces the same way.
  engine::SceneObject& console = object("KelpadBody");
  for (const char* key : {"8", "10", "12", "30"}) {
    const engine::Vec3 local = console.inverseTransformPoint(object(key).position());
    const engine::Vec3 p = onScreen(object(key).position());
    const engine::Vec3 stone = onScreen(console.transformPoint(engine::Vec3(local.x * 0.7f, local.y * 0.7f, 0.0f)));
    ASSERT_GT(p.z, 0.0f) << key;
    EXPECT_GT(brightness(at(shot, p)), brightness(at(shot, stone)) + 20) << key;
  }
}

TEST_F(HomeWorldPictureTest, HorizonLooksDifferentOnceTheGateIsOpen) {
  const Pixel idle = horizonPixel();
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) tap(std::to_string(glyph));
  for (int i = 0; i < 400 && !game::ManageWayring::state().GateEnclenche; ++i) frames(1);
  tap("Center");
  frames(80);
  ASSERT_TRUE(game::ManageWayring::state().GateOpen);
  EXPECT_NE(horizonPixel(), idle);
}

}  // namespace
}  // namespace app
