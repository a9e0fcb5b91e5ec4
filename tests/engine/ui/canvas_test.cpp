#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/settings/memory_settings.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class CanvasTest : public testing::EngineFixture {};

// The bounds, in screen pixels, of a rectangle on a world canvas as `camera` sees it.
Rect seenBy(const Camera& camera, const Canvas& canvas, const Rect& onCanvas) {
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  for (Vec2 corner : {onCanvas.min, onCanvas.max, Vec2(onCanvas.min.x, onCanvas.max.y),
                      Vec2(onCanvas.max.x, onCanvas.min.y)}) {
    const Vec2 p(camera.worldToScreenPoint(canvas.worldPoint(corner)));
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

TEST_F(CanvasTest, AnElementOnACanvasInTheWorldCoversTheScreenRectangleTheCameraSees) {
  struct Case {
    const char* what;
    Vec3 position;
    float yaw;  // degrees
    float scale;
    Rect expected;  // pixels on the 1280 x 720 screen of a 60-degree camera at the origin looking along +z
  };
  // The element is the right half of a 200 x 50 board: 1 x 0.25 units a side of the centre at 0.01.
  const Case cases[] = {
      {"facing the camera, a unit a centimetre",
       {0.0f, 0.0f, 10.0f},
       0.0f,
       0.01f,
       {{640.0f, 344.4115f}, {702.3538f, 375.5885f}}},
      {"twice the scale", {0.0f, 0.0f, 10.0f}, 0.0f, 0.02f, {{640.0f, 328.8231f}, {764.7077f, 391.1769f}}},
      {"turned half round: seen from behind, mirrored",
       {0.0f, 0.0f, 10.0f},
       180.0f,
       0.01f,
       {{577.6462f, 344.4115f}, {640.0f, 375.5885f}}},
      {"moved aside and twice as far: its position places it, it does not shift the layout",
       {2.0f, 0.0f, 20.0f},
       0.0f,
       0.01f,
       {{702.3538f, 352.2058f}, {733.5307f, 367.7942f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(c.what, [&c](Scene& s) {
      s.createObject("Eye").addComponent<Camera>();
      SceneObject& board = s.createObject("Board");
      board.setPosition(c.position);
      board.setEulerAngles({0.0f, c.yaw, 0.0f});
      board.setLocalScale(Vec3(c.scale));
      auto& canvas = board.addComponent<Canvas>();
      canvas.space = CanvasSpace::World;
      canvas.worldSize = {200.0f, 50.0f};
      SceneObject& half = s.createObject("RightHalf", &board);
      half.setLocalPosition({50.0f, 0.0f, 0.0f});
      half.addComponent<UiRect>().size = {100.0f, 50.0f};
    });
    const Camera& camera = *scene.findObject("Eye")->getComponent<Camera>();
    const Canvas& canvas = *scene.findObject("Board")->getComponent<Canvas>();
    const UiRect& half = *scene.findObject("RightHalf")->getComponent<UiRect>();
    EXPECT_EQ(half.canvasRect(), (Rect{{0.0f, -25.0f}, {100.0f, 25.0f}}));
    EXPECT_FALSE(half.onScreen()) << "no pointer reaches a board in the world";
    const Rect seen = seenBy(camera, canvas, half.screenRect());
    EXPECT_NEAR(seen.min.x, c.expected.min.x, 0.01f);
    EXPECT_NEAR(seen.min.y, c.expected.min.y, 0.01f);
    EXPECT_NEAR(seen.max.x, c.expected.max.x, 0.01f);
    EXPECT_NEAR(seen.max.y, c.expected.max.y, 0.01f);
  }
}

// With a reference width as well as a height, the canvas keeps the whole reference rectangle in view on a
// screen of any shape: what is pinned to its middle fits, what is pinned to an edge stays on that edge.
TEST(CanvasScaleTest, AReferenceRectangleStaysInViewWhateverTheScreensShape) {
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 units;  // the canvas's size in its units
  };
  const Case cases[] = {
      {"16:9, as wide as tall allows", {1280.0f, 720.0f}, {1600.0f, 900.0f}},
      {"4:3, the reference itself", {800.0f, 600.0f}, {1200.0f, 900.0f}},
      {"portrait: the width rules", {600.0f, 900.0f}, {1200.0f, 1800.0f}},
      {"very wide", {2560.0f, 720.0f}, {3200.0f, 900.0f}},
  };
  for (const Case& c : cases) {
    Engine engine(std::make_unique<MemorySettings>(), std::make_unique<DesktopPermissions>());
    engine.log().clearSinks();
    installUi(engine);
    scriptedInput(engine)->resizeScreen(c.screen);
    engine.scenes().add("Ui", [](Scene& s) {
      auto& canvas = s.createObject("Canvas").addComponent<Canvas>();
      canvas.referenceHeight = 900.0f;
      canvas.referenceWidth = 1200.0f;
    });
    engine.loadScene("Ui");
    engine.frame(1.0f / 64.0f);
    const Canvas& canvas = *engine.activeScene()->findObject("Canvas")->getComponent<Canvas>();
    EXPECT_NEAR(canvas.size().x, c.units.x, 1e-2f) << c.what;
    EXPECT_NEAR(canvas.size().y, c.units.y, 1e-2f) << c.what;
    EXPECT_GE(canvas.size().x, 1200.0f - 1e-2f) << c.what;
    EXPECT_GE(canvas.size().y, 900.0f - 1e-2f) << c.what;
    engine.shutdown();
  }
}

}  // namespace
}  // namespace engine
