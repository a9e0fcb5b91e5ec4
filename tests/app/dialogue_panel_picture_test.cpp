// Every dialogue panel holds the most text its story types into it, drawn on every window shape the
// README names: the story is played as a player plays it (the character tapped, Continue pressed where it
// is drawn) while the longest text the label comes to hold is kept; then that text is drawn in the panel
// where it stood, and every pixel its drawing changes lies inside the panel and off the continue button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/desktop/desktop_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/settings/memory_settings.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "scenes/scene_catalog.h"
#include "support/class_wide_state.h"

namespace app {
namespace {

namespace names = game::gate_names;
using engine::Rect;
using engine::Vec2;

// A world's dialogue panel, its label, its continue button, who starts the talk and when the play is
// over: the panel has then held the most its story types into it.
struct Panel {
  std::string_view scene;
  std::string_view panel;
  std::string_view label;
  const char* character;  // tapped once to start the talk; none where the story starts by itself
  bool (*over)();
  const char* testName;
};

const Panel kPanels[] = {
    // The dialogues before the wave mission, which type on one under the other.
    {game::scenes::kHomeWorld, names::kNewDialogue, names::kNewMirekDialogue, "MirekEOK",
     [] { return game::gateState(game::World::HomeWorld).story.Story1Step != 0; }, "HomeWorld"},
    // The snow world's dialogues up to the swarm, likewise.
    {game::scenes::kSnow, names::kDialogue, names::kQuenbyDialogue, "QuenbyOK",
     [] { return game::gateState(game::World::Snow).story.story2Step == game::kSwarmPhase; }, "Snow"},
    // The home base's whole intro, which plays by itself and goes on at each Continue.
    {game::scenes::kHomeBase, names::kDialogue, names::kCalloryDialogue, nullptr,
     [] { return game::gateState(game::World::HomeBase).story.FirstTime == game::flags::kFalse; },
     "HomeBase"},
};

struct Shape {
  int width, height;
};
void PrintTo(const Panel& panel, std::ostream* out) {
  *out << panel.testName;
}
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.width << "x" << shape.height;
}
const Shape kShapes[] = {{1280, 720}, {800, 600}, {320, 240}};

using Row = std::tuple<Panel, Shape>;

class DialoguePanelPictureTest : public ::testing::TestWithParam<Row> {
 protected:
  static constexpr float kFrame = 1.0f / 32.0f;
  static constexpr float kLongestPlay = 240.0f;  // seconds
  static constexpr double kReadingTime = 2.0;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine_.log().clearSinks();
    Options options;
    options.display = Display::Hidden;
    options.windowSize = WindowSize{std::get<Shape>(GetParam()).width, std::get<Shape>(GetParam()).height};
    installPlatform(engine_, options);
    if (engine_.system<engine::DesktopWindow>() == nullptr) GTEST_SKIP() << "no offscreen GL here";
    game::registerGameScenes(engine_.scenes());
    game::testing::resetClassWideState();
    engine::SettingsStore& store = engine_.settings();
    store.setString(game::keys::kAsReset, "Vrai");
    store.setString(game::keys::kAlreadyTutorialShow, "True");
    store.setString(game::keys::kStoryMirekFinish, "True");  // the snow world's story is open
  }
  void TearDown() override { engine_.shutdown(); }

  engine::SceneObject& object(std::string_view name) {
    return *engine_.activeScene()->findAny(std::string(name));
  }
  Rect rectOf(std::string_view name) { return object(name).getComponent<engine::UiRect>()->screenRect(); }
  bool onScreen(const Rect& r) {
    const Vec2 screen = engine::screenSize(engine_);
    return r.max.x > 0.0f && r.max.y > 0.0f && r.min.x < screen.x && r.min.y < screen.y;
  }
  engine::TextLabel& label() {
    return *object(std::get<Panel>(GetParam()).label).getComponent<engine::TextLabel>();
  }
  engine::RgbaImage picture() { return engine_.system<engine::ScreenCapture>()->currentFrame(); }

  engine::Engine engine_{std::make_unique<engine::MemorySettings>(),
                         std::make_unique<engine::DesktopPermissions>()};
};

// What the label held at its tallest (the most lines) and at its widest (the most characters): the two
// that take the most room, down and across.
struct Held {
  std::string text;
  engine::Vec3 panelAt{0.0f};  // where the panel stood then
};
std::ptrdiff_t lines(const std::string& t) {
  return std::count(t.begin(), t.end(), '\n');
}

TEST_P(DialoguePanelPictureTest, ThePanelHoldsTheMostItsStoryTypesIntoIt) {
  const Panel& row = std::get<Panel>(GetParam());
  engine_.loadScene(std::string(row.scene));
  engine_.frame(kFrame);
  engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
  if (row.character != nullptr) {
    const engine::Camera& camera = *engine::findMainCamera(*engine_.activeScene());
    finger.tap(Vec2(camera.worldToScreenPoint(object(row.character).position())));
  }
  Held tallest, widest;
  Rect continueRect{};
  double nextPress = 0.0;
  while (!row.over() && engine_.time().time < kLongestPlay) {
    engine_.frame(kFrame);
    const std::string& now = label().text;
    const engine::Vec3 at = object(row.panel).localPosition();
    if (lines(now) > lines(tallest.text) ||
        (lines(now) == lines(tallest.text) && now.size() > tallest.text.size()))
      tallest = {now, at};
    if (now.size() > widest.text.size()) widest = {now, at};
    const Rect next = rectOf(names::kContinueDialogue);
    const bool shown = object(names::kContinueDialogue).activeInHierarchy() && onScreen(next);
    if (shown) continueRect = next;
    // A press every little while it is up, as a player reads and goes on.
    if (shown && engine_.time().time >= nextPress) {
      finger.tap(next.center());
      nextPress = engine_.time().time + kReadingTime;
    }
  }
  ASSERT_TRUE(row.over()) << "the story did not play to its end";
  ASSERT_GT(continueRect.size().x, 0.0f) << "Continue never came up";

  // Each text as it stood in the panel, then none, on a world held still between the two pictures.
  engine_.setTimeScale(0.0f);
  for (const Held& held : {tallest, widest}) {
    ASSERT_FALSE(held.text.empty());
    object(row.panel).setLocalPosition(held.panelAt);
    label().text = held.text;
    engine_.frame(kFrame);
    const engine::RgbaImage with = picture();
    label().text.clear();
    engine_.frame(kFrame);
    const engine::RgbaImage without = picture();
    ASSERT_EQ(with.pixels.size(), without.pixels.size());

    const Rect panel = rectOf(row.panel);
    int drawn = 0;
    for (int y = 0; y < with.height; ++y) {
      for (int x = 0; x < with.width; ++x) {
        const std::size_t at = static_cast<std::size_t>((with.height - 1 - y) * with.width + x) * 4;
        if (std::equal(&with.pixels[at], &with.pixels[at + 3], &without.pixels[at])) continue;
        ++drawn;
        const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        ASSERT_TRUE(panel.contains(p)) << "text drawn outside the panel at " << x << ", " << y << ":\n"
                                       << held.text;
        ASSERT_FALSE(continueRect.contains(p)) << "text drawn under Continue at " << x << ", " << y << ":\n"
                                               << held.text;
      }
    }
    EXPECT_GT(drawn, 50) << "the text is drawn";
  }
  // And the panel itself leaves the controls and the planet list clear.
  const Rect panel = rectOf(row.panel);
  for (std::string_view other : {"Fixed Joystick", "JumpButton", "FireButton", "BEgypt", "BForest"}) {
    if (!object(other).activeInHierarchy()) continue;
    EXPECT_FALSE(panel.overlaps(rectOf(other))) << "the panel over " << other;
  }
}

INSTANTIATE_TEST_SUITE_P(AllPanels, DialoguePanelPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kPanels), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<Row>& row) {
                           const Shape shape = std::get<Shape>(row.param);
                           return std::string(std::get<Panel>(row.param).testName) + "_" +
                                  std::to_string(shape.width) + "x" + std::to_string(shape.height);
                         });

}  // namespace
}  // namespace app
