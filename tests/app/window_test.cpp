/*
 * Checks how the command line picks a display, then opens a real window on SDL's offscreen driver
 * and tests its size, its full-screen key and the pixels it draws. The picture tests share a
 * fixture that loads the home world, turns the player or taps keys, runs frames and then takes a
 * screenshot. A point on an object goes through the main camera to a screen position and from
 * there to a pixel, so the screenshot and the projection must belong to the same frame. Where no
 * window can be made, the window and picture tests skip.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/scene_painter.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"
#include "engine/settings/memory_settings.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/scene_catalog.h"
#include "support/turn_player.h"

namespace app {
namespace {

// The rows add up to one rule: a visible window needs a display and neither --headless nor
// --script. Otherwise a screenshot calls for a hidden window, and without one nothing is drawn.
TEST(DisplayChoiceTest, WindowOnlyWhereSomeoneCanSeeItOrAScreenshotNeedsOne) {
  struct Row {
    const char* what;
    std::vector<std::string> args;
    // Given by the row and not asked of the machine, so the result is the same wherever the test
    // runs.
    bool hasDisplay;
    Display expected;
  };
  const Row rows[] = {
      {"a desktop", {}, true, Display::Window},
      {"asked headless", {"--headless"}, true, Display::Headless},
      {"a script", {"--script", "s.txt"}, true, Display::Headless},
      {"a script with a screenshot", {"--script", "s.txt", "--screenshot", "a.png"}, false, Display::Hidden},
      {"a script with a screenshot on a desktop",
       {"--script", "s.txt", "--screenshot", "a.png"},
       true,
       Display::Hidden},
      {"no display", {"--frames", "3"}, false, Display::Headless},
      {"no display, a screenshot", {"--screenshot", "a.png"}, false, Display::Hidden},
      {"a screenshot on a desktop", {"--screenshot", "a.png"}, true, Display::Window},
      {"headless screenshot, drawn all the same",
       {"--headless", "--screenshot", "a.png"},
       true,
       Display::Hidden},
      {"a headless script with a screenshot",
       {"--headless", "--script", "s.txt", "--screenshot", "a.png"},
       false,
       Display::Hidden},
  };
  for (const Row& row : rows) {
    const ParsedOptions parsed = parseOptions(row.args);
    ASSERT_TRUE(parsed.error.empty()) << row.what << ": " << parsed.error;
    EXPECT_EQ(chooseDisplay(parsed.options, DisplayEnvironment{row.hasDisplay}), row.expected) << row.what;
  }
  EXPECT_EQ(Options{}.display, Display::Headless) << "options made in code stay headless";
  EXPECT_EQ(parseOptions({"--screenshot"}).error, "--screenshot needs a file");
}

// The window opens at the size asked for, and F11 switches it to the whole screen and back; F11 is the
// window's own key, which no scene sees.
TEST(DesktopWindowTest, OpensAtTheAskedSizeAndF11SwitchesFullScreen) {
  // The hint has to be set before installPlatform starts SDL's video, which is when the driver is
  // chosen.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                        std::make_unique<engine::DesktopPermissions>());
  engine.log().clearSinks();
  Options options = parseOptions({"--window", "640x480"}).options;
  // Set by hand, so the test gets a hidden window whatever chooseDisplay would pick on this
  // machine.
  options.display = Display::Hidden;
  installPlatform(engine, options);
  const engine::DesktopWindow* window = engine.system<engine::DesktopWindow>();
  if (window == nullptr) GTEST_SKIP() << "no offscreen GL here";
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height(), 480);
  engine.frame(1.0f / 64.0f);
  EXPECT_EQ(engine.system<engine::Input>()->screenSize(), engine::Vec2(640.0f, 480.0f))
      << "from the first frame";

  // Queues the key going down and coming up, then runs one frame to handle both. The window must
  // act on only one of the two, or a single press would switch to full screen and straight back.
  auto pressF11 = [&engine] {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      // Zeroed, so the key's repeat count is 0 and the event reads as a fresh press.
      SDL_Event event{};
      event.type = type;
      event.key.keysym.scancode = SDL_SCANCODE_F11;
      SDL_PushEvent(&event);
    }
    engine.frame(1.0f / 64.0f);
  };
  pressF11();
  EXPECT_TRUE(window->fullscreen());
  pressF11();
  EXPECT_FALSE(window->fullscreen());
  engine.shutdown();
}

// The channels are ints and not bytes so that sums and differences of them neither wrap nor lose
// their sign.
struct Pixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

// The home world drawn by a hidden window on SDL's offscreen driver, the tutorial already seen.
class HomeWorldPictureTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  // The order matters: the driver hint comes before the platform, and the gate state and the
  // tutorial key are set before the scene loads and can read them. The two frames at the end let
  // the scene start and be drawn before a test looks at it.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine_.log().clearSinks();
    Options options;
    options.display = Display::Hidden;
    installPlatform(engine_, options);
    if (engine_.system<engine::DesktopWindow>() == nullptr) GTEST_SKIP() << "no offscreen GL here";
    game::registerGameScenes(engine_.scenes());
    // The gate state is static and outlives the engine, so a gate opened by one test would still
    // be open in the next without this reset.
    game::ManageWayring::state() = game::WorldGateState{};
    engine_.settings().setString(game::keys::kAlreadyTutorialShow, "True");
    engine_.loadScene(std::string(game::scenes::kHomeWorld));
    frames(2);
  }
  // This runs even when SetUp skips, so the engine is then shut down with no scene loaded.
  void TearDown() override { engine_.shutdown(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(kFrame);
  }
  // The name must exist in the active scene, as the result of findAny is used without a null
  // check.
  engine::SceneObject& object(const std::string& name) { return *engine_.activeScene()->findAny(name); }
  // The player turned to the point, and the frames that draw him so.
  void turnTo(engine::Vec3 point) {
    game::testing::turnPlayerTo(object("RigidBodyFPSController"), point);
    frames(2);
  }
  // Round to the console behind the start, as the player turns to dial; and back the way the start faces.
  void faceConsole() { turnTo(object("KelpadBody").position()); }
  void faceTheStartsWay() {
    const float yaw = glm::radians(game::kHomeWorldStartEuler.y);
    // The target is one unit ahead of the camera at its own height, which keeps the view level. A
    // yaw of 0 degrees gives a point along +z and 90 degrees one along +x.
    turnTo(object("MainCamera").position() + engine::Vec3(std::sin(yaw), 0.0f, std::cos(yaw)));
  }
  engine::Vec3 onScreen(engine::Vec3 world) {
    return engine::findMainCamera(*engine_.activeScene())->worldToScreenPoint(world);
  }
  // Taps the screen where the object's centre appears, so the player must already face it. The
  // frames afterwards let the tap be handled.
  void tap(const std::string& name) {
    engine::scriptedInput(engine_)->tap(engine::Vec2(onScreen(object(name).position())));
    frames(2);
  }
  Pixel at(const engine::RgbaImage& picture, engine::Vec3 screen) const {
    const int x = static_cast<int>(screen.x);
    // Screen y counts up from the bottom while the picture's rows count down from the top. In a
    // picture 480 high, y = 0.5 gives row 479 and y = 479.5 gives row 0. The point must lie inside
    // the picture, since nothing is clamped.
    const int row = picture.height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = &picture.pixels[static_cast<std::size_t>(row * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // The horizon as the player sees it from the start point: its centre and points halfway to its rim.
  std::vector<Pixel> horizonRegion() {
    const engine::RgbaImage shot = picture();
    engine::SceneObject& horizon = object("Cylinder");
    const engine::Vec3 size = horizon.getComponent<engine::Renderer>()->shape.size;
    std::vector<Pixel> seen;
    // The points are fractions of the shape's size, where the rim lies at 0.5, so 0.25 is half of
    // the way out.
    for (const engine::Vec3& local :
         {engine::Vec3(0.0f), engine::Vec3(-0.25f, 0.0f, 0.0f), engine::Vec3(0.25f, 0.0f, 0.0f),
          engine::Vec3(0.0f, 0.25f, 0.0f), engine::Vec3(0.0f, -0.25f, 0.0f)}) {
      const engine::Vec3 p = onScreen(horizon.transformPoint(local * size));
      EXPECT_GT(p.z, 0.0f);
      seen.push_back(at(shot, p));
    }
    return seen;
  }
  engine::RgbaImage picture() { return engine_.system<engine::ScreenCapture>()->currentFrame(); }
  static int brightness(Pixel p) { return p.r + p.g + p.b; }
  // The sum of the three channel differences, from 0 to 765. The tests ask for more than 30, which
  // is a little over 10 a channel when spread evenly.
  static int distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  static Pixel sky() {
    // Rounds to the nearest byte, so 0.5 becomes 128, where a plain cast would give 127.
    auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return {byte(engine::kSkyColour.r), byte(engine::kSkyColour.g), byte(engine::kSkyColour.b)};
  }
  // A point behind the camera is refused by its z. The right and top edges are excluded, so a
  // point accepted here is a valid position for at() in a picture of the default size.
  bool inPicture(engine::Vec3 screen) const {
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x < engine::kDefaultScreenWidth && screen.y < engine::kDefaultScreenHeight;
  }

  engine::Engine engine_{std::make_unique<engine::MemorySettings>(),
                         std::make_unique<engine::DesktopPermissions>()};
};

TEST_F(HomeWorldPictureTest, ShowsTheConsoleKeysWhereTheCameraLooks) {
  faceConsole();
  const engine::RgbaImage shot = picture();
  ASSERT_EQ(shot.width, engine::kDefaultScreenWidth);
  ASSERT_EQ(shot.height, engine::kDefaultScreenHeight);
  int differing = 0;
  // Compares the red byte of every 97th pixel, from the second one on, with that of the first
  // pixel. A picture of one flat colour gives 0.
  for (std::size_t i = 4; i < shot.pixels.size(); i += 4 * 97) differing += shot.pixels[i] != shot.pixels[0];
  EXPECT_GT(differing, 100) << "a blank picture";

  // Keys at the console's sides, clear of the panels along the top and bottom of the screen and of the gun:
  // each is paler than the console's stone just inside the ring of keys, which faces the same way. The key is
  // read near a corner, clear of the number written in its middle.
  engine::SceneObject& console = object("KelpadBody");
  for (const char* key : {"8", "10", "12", "30"}) {
    const engine::Vec3 local = console.inverseTransformPoint(object(key).position());
    const engine::Vec3 size = object(key).getComponent<engine::Renderer>()->shape.size;
    const engine::Vec3 p =
        onScreen(object(key).transformPoint({0.38f * size.x, 0.38f * size.y, -0.5f * size.z}));
    const engine::Vec3 stone =
        onScreen(console.transformPoint(engine::Vec3(local.x * 0.7f, local.y * 0.7f, 0.0f)));
    ASSERT_GT(p.z, 0.0f) << key;
    EXPECT_GT(brightness(at(shot, p)), brightness(at(shot, stone)) + 20) << key;
  }
}

TEST_F(HomeWorldPictureTest, ShowsTheGateRingFromTheStartAndTheWholeConsoleTurnedRound) {
  const engine::RgbaImage shot = picture();
  // Around the ring, halfway between its inner and outer edge: the ring's stone, not the sky behind it.
  engine::SceneObject& ring = object("Ring.001");
  const engine::Vec3 size = ring.getComponent<engine::Renderer>()->shape.size;
  // The outer edge is at 0.5 of the ring's size and the inner one at 0.5 times kRingInnerFraction;
  // this is their mean. A fraction of 0.8 would give 0.45.
  const float middle = 0.5f * (1.0f + engine::kRingInnerFraction) * 0.5f;
  for (const auto& [where, local] : {std::pair{"top", engine::Vec3(0.0f, middle, 0.0f)},
                                     std::pair{"left", engine::Vec3(-middle, 0.0f, 0.0f)},
                                     std::pair{"right", engine::Vec3(middle, 0.0f, 0.0f)},
                                     std::pair{"bottom", engine::Vec3(0.0f, -middle, 0.0f)}}) {
    const engine::Vec3 p = onScreen(ring.transformPoint(local * size));
    // This has to stop the test on failure, because at() would otherwise read outside the pixels.
    ASSERT_TRUE(inPicture(p)) << where;
    EXPECT_GT(distance(at(shot, p), sky()), 30) << "the ring's " << where << " is not drawn";
  }
  // Turned round to the console behind the start, the whole of it shows, keys included.
  faceConsole();
  for (const char* key : {"1", "10", "20", "30", "37"})
    EXPECT_TRUE(inPicture(onScreen(object(key).position()))) << key;
}

TEST_F(HomeWorldPictureTest, HorizonLooksDifferentOnceTheGateIsOpen) {
  // Taken first, from the start's view, while the gate is still at rest. The same view is restored
  // before the second picture, so what differs is the horizon and not the angle.
  const std::vector<Pixel> idle = horizonRegion();
  faceConsole();
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) tap(std::to_string(glyph));
  // Waits for the dialled gate to lock, for 400 frames at most, or 6.25 seconds of game time, so a
  // gate that does not lock fails the test and cannot hang it.
  for (int i = 0; i < 400 && !game::ManageWayring::state().status.GateEnclenche(); ++i) frames(1);
  tap("Center");
  faceTheStartsWay();
  // With the two frames each of the tap and the turn, 82 frames or about 1.3 seconds pass after
  // Center is tapped, and the gate must be open by then.
  frames(78);
  ASSERT_TRUE(game::ManageWayring::state().status.GateOpen());
  const std::vector<Pixel> open = horizonRegion();
  for (std::size_t i = 0; i < idle.size(); ++i) EXPECT_GT(distance(open[i], idle[i]), 30) << "point " << i;
}

}  // namespace
}  // namespace app
