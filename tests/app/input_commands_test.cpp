/*
 * Plays short scripts through a ScriptRunner on a headless engine and checks what input commands
 * make the game see. A probe component in the scene records the input state once a frame, so a
 * sample's index is the count of frames before it. The tests compare those samples, the button's
 * click count and the printed text with what each script should cause. Commands take effect in the
 * frame after them, which is why most scripts run one frame before a command and more after it.
 */
#include "app/input_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/settings/memory_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// The probe fills this by position from a braced list, so the order of the fields must match the
// order of its reads. A tap shows as down and held in one sample, then up without held in the
// next.
struct Sample {
  bool down, held, up;
  Vec2 position;
  float horizontal;
  bool jump;
};

// The pointer must be set before the first frame, as onFrame follows it without a check; the
// scene's builder does so as it adds the component.
class InputProbe : public engine::ComponentOf<InputProbe> {
 public:
  std::vector<Sample>* samples = nullptr;
  void onFrame() override {
    const engine::Input& in = *engine().system<engine::Input>();
    samples->push_back({in.pointerDown(), in.pointerHeld(), in.pointerUp(), in.pointerPosition(),
                        in.axisRaw("Horizontal"), in.keyHeld(engine::Key::Space)});
  }
};

// A scenario runner on a headless engine whose first scene has a camera, a cube, a button and a label.
class InputCommandsTest : public ::testing::Test {
 protected:
  InputCommandsTest()
      : engine_(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()),
        runner_(out_, "Probe", 1.0f / 64.0f,
                [this](std::string_view name) { return engine_.scenes().contains(name); }) {
    // The runner has the input commands already: every runner installs the platform's script extensions.
    engine::installUi(engine_);
    // Positions are chosen for the cases: Cube lies ahead and to the right, Behind has negative z
    // and so is at the camera's back, and Away sits 2000 units up its canvas, past the screen's
    // edge.
    engine_.scenes().add("Probe", [this](engine::Scene& s) {
      engine::SceneObject& eye = s.createObject("Main Camera");
      eye.setTag(engine::kMainCameraTag);
      eye.addComponent<engine::Camera>();
      s.createObject("Cube").setPosition({2.0f, 1.0f, 10.0f});
      s.createObject("Behind").setPosition({0.0f, 0.0f, -5.0f});
      s.createObject("Probe").addComponent<InputProbe>().samples = &samples_;
      engine::SceneObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      engine::SceneObject& ok = s.createObject("Ok", &canvas);
      ok.addComponent<engine::UiRect>();
      ok.addComponent<engine::Image>();
      ok.addComponent<engine::Button>().addClickHandler([this] { ++clicks_; });
      engine::SceneObject& away = s.createObject("Away", &canvas);
      away.addComponent<engine::UiRect>();
      away.setLocalPosition({0.0f, 2000.0f, 0.0f});
      s.createObject("Says", &canvas).addComponent<engine::TextLabel>().text = "Hi \"you\"\n\n";
    });
    runner_.attach(engine_);
  }
  // Shutdown comes before the members are destroyed, so the samples and the click count that scene
  // objects point to are still alive while it runs.
  ~InputCommandsTest() override { engine_.shutdown(); }

  // Gives nullopt on success, or the first problem from loading or running; a script that fails to
  // load is not run. Calls share one runner and engine, so a later script carries on in the scene
  // the earlier one left, with its lines counted from 1 again.
  std::optional<std::string> run(const std::string& script) {
    std::istringstream in(script);
    if (auto problem = runner_.load(in)) return problem;
    return runner_.run();
  }

  std::ostringstream out_;
  engine::Engine engine_;
  ScriptRunner runner_;
  std::vector<Sample> samples_;
  int clicks_ = 0;
};

TEST_F(InputCommandsTest, TapPutsThePointerOnTheObjectAndLiftsItTheNextFrame) {
  ASSERT_EQ(run("frames 1\ntap Cube\nframes 3\n"), std::nullopt) << out_.str();
  ASSERT_EQ(samples_.size(), 4u);
  const engine::Camera& camera = *engine::findMainCamera(*engine_.activeScene());
  const Vec3 expected = camera.worldToScreenPoint({2.0f, 1.0f, 10.0f});
  EXPECT_FALSE(samples_[0].held);
  EXPECT_TRUE(samples_[1].down && samples_[1].held);
  EXPECT_NEAR(samples_[1].position.x, expected.x, 1e-3f);
  EXPECT_NEAR(samples_[1].position.y, expected.y, 1e-3f);
  EXPECT_GT(samples_[1].position.x, 640.0f);
  EXPECT_TRUE(samples_[2].up && !samples_[2].held);
  EXPECT_FALSE(samples_[3].down || samples_[3].up);

  // The way back must agree too: a cross product of zero length means the cube's position lies
  // along the ray through the tapped point.
  const engine::Ray ray = camera.screenPointToRay(samples_[1].position);
  const Vec3 toCube = Vec3(2.0f, 1.0f, 10.0f) - ray.origin;
  EXPECT_NEAR(glm::length(glm::cross(ray.direction, toCube)), 0.0f, 1e-3f)
      << "the ray passes through the object";
}

TEST_F(InputCommandsTest, PressReleaseKeyAndAxisTakeEffectInTheNextFrame) {
  // The three commands between the first two frames all show in sample 1, and the release and
  // key-up in sample 2. Key names are taken in either case: "space" presses what "Space" lifts.
  ASSERT_EQ(run("frames 1\npress 12 34\nkey space down\naxis Horizontal -0.5\nframes 1\nrelease\nkey Space "
                "up\nframes 1\n"),
            std::nullopt);
  ASSERT_EQ(samples_.size(), 3u);
  EXPECT_FALSE(samples_[0].held || samples_[0].jump);
  EXPECT_TRUE(samples_[1].down && samples_[1].jump);
  EXPECT_EQ(samples_[1].position, Vec2(12.0f, 34.0f));
  EXPECT_EQ(samples_[1].horizontal, -0.5f);
  EXPECT_TRUE(samples_[2].up);
  EXPECT_FALSE(samples_[2].jump);
  EXPECT_EQ(samples_[2].horizontal, -0.5f) << "an axis keeps its value";
}

// On a UI element a tap goes down on its drawn centre through the pointer, as a finger's would, and the
// frame after the press says who took it.
TEST_F(InputCommandsTest, TapPressesAUiElementOnItsDrawnCentreAndSaysWhoTookThePress) {
  ASSERT_EQ(run("frames 1\ntap Ok\nframes 2\ntap Cube\nframes 2\n"), std::nullopt) << out_.str();
  // Still one after both taps, so the tap on Cube did not land on the button.
  EXPECT_EQ(clicks_, 1);
  ASSERT_GE(samples_.size(), 2u);
  EXPECT_EQ(samples_[1].position, Vec2(640.0f, 360.0f)) << "the middle of its rectangle";
  EXPECT_NE(out_.str().find("tap Ok: the press went to \"Ok\"\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("tap Cube: the press went to the world\n"), std::string::npos) << out_.str();
}

TEST_F(InputCommandsTest, ClickRunsTheButtonHandlersInTheNextFrame) {
  ASSERT_EQ(run("frames 1\nclick Ok\n"), std::nullopt);
  // The script has ended with the click still waiting; the next script's single frame delivers it.
  EXPECT_EQ(clicks_, 0);
  ASSERT_EQ(run("frames 1\n"), std::nullopt);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(InputCommandsTest, PrintObjectShowsALabelsTextOnOneLine) {
  ASSERT_EQ(run("frames 1\nprint object Says\n"), std::nullopt);
  // Inside the raw string \n is a backslash and a letter, the escaped form expected in print; the
  // "\n" joined after it is the real end of the line.
  EXPECT_NE(out_.str().find(R"(object Says active=1 pos=(0,0,0) text="Hi \"you\"\n\n")"
                            "\n"),
            std::string::npos)
      << out_.str();
}

TEST_F(InputCommandsTest, MistakesAreReported) {
  // The first case must stay first: it needs no scene running, and the "frames 1" of the second
  // starts one that lasts for the rest.
  const std::pair<const char*, const char*> cases[] = {
      {"tap Cube\n", "line 1: no scene is running"},
      {"frames 1\ntap Nowhere\n", R"(line 2: no active object named "Nowhere")"},
      {"frames 1\ntap Behind\n", R"(line 2: tap "Behind": it is behind the main camera)"},
      {"frames 1\ntap Away\n", R"(line 2: tap "Away": it is off the screen)"},
      {"frames 1\nclick Cube\n", R"(line 2: click "Cube": it has no button)"},
      {"frames 1\naxis Throttle 1\n", R"(line 2: axis: unknown axis: "Throttle")"},
      {"key Hyper down\n", R"(line 1: key: unknown key: "Hyper")"},
      {"key Space sideways\n", R"(line 1: key: down or up, not "sideways")"},
      {"press 1\n", "line 1: press takes X Y"},
      {"press a b\n", R"(line 1: press: not a screen point within 100000 pixels: "a" "b")"},
      {"axis Horizontal\n", "line 1: axis takes NAME VALUE"},
      {"tap\n", "line 1: tap takes NAME"},
  };
  for (auto [script, problem] : cases) EXPECT_EQ(run(script), std::optional<std::string>(problem)) << script;
}

TEST_F(InputCommandsTest, TapWithNoEnabledCameraIsAnError) {
  ASSERT_EQ(run("frames 1\n"), std::nullopt);
  // Only the component is turned off, after a first script has brought the scene up; Cube can
  // still be found, so the error is about the camera and not the name.
  engine_.activeScene()->findObject("Main Camera")->getComponent<engine::Camera>()->setEnabled(false);
  EXPECT_EQ(run("tap Cube\n"), std::optional<std::string>(R"(line 1: tap "Cube": no camera is enabled)"));
}

}  // namespace
}  // namespace app
