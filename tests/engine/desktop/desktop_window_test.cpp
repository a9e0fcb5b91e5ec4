/*
 * Draws a small scene with OpenGL into a hidden window and judges the result by the colours of
 * single pixels. The fixture opens the window, builds the scene, runs one frame and keeps the
 * picture in picture_, from which at() and atObject() read. That picture is a copy and does not
 * follow the scene, so a test that changes something has to run a frame and take the picture again
 * before it looks. Most colours are compared with a margin, which leaves room for rounding and
 * blending.
 */
#include "engine/desktop/desktop_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/desktop/offscreen_window.h"
#include "engine/desktop/scene_painter.h"
#include "engine/desktop/ui_painter.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Lower-left and upper-right corners in pixels, y up: (10, 10) to (50, 40), so the panel is 40
// wide and 30 high.
constexpr Rect kPanel{{10.0f, 10.0f}, {50.0f, 40.0f}};

using Pixel = testing::ScreenPixel;

// A hidden window on SDL's offscreen driver over a small scene: a red box and a blue one behind a
// half-transparent white quad, seen from a camera; a green panel at the bottom-left and one moved away.
class DesktopWindowTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string error;
    capture_ = testing::openOffscreenWindow(engine_, kWidth, kHeight, error);
    // The skip returns from SetUp and keeps the test body from running, so no test meets the null
    // capture_ and window_.
    if (capture_ == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
    window_ = engine_.system<DesktopWindow>();
    load("Picture", [](Scene& scene) {
      Resources& res = scene.engine().resources();
      SceneObject& eye = scene.createObject("Eye");
      eye.setTag(kMainCameraTag);
      eye.addComponent<Camera>();
      auto shape = [&](const char* name, Vec3 at, ShapeKind kind, Vec4 colour) {
        SceneObject& o = scene.createObject(name);
        o.setLocalPosition(at);
        // The object's name is also its material's path, which lets a test ask for the colour that
        // belongs to "Plain/One".
        o.addComponent<Renderer>(PlaceholderShape{kind, Vec3(1.0f)}, registerMaterial(res, name, colour));
      };
      shape("RedBox", {-1.0f, 0.0f, 6.0f}, ShapeKind::Box, kRed);
      shape("BlueBox", {1.0f, 0.0f, 6.0f}, ShapeKind::Box, kBlue);
      // The line from the eye to the blue box's centre crosses z = 4 at x = 0.67. A quad one unit
      // wide around x = 1 spans 0.5 to 1.5, so the veil covers the very pixel atObject("BlueBox")
      // reads.
      shape("Veil", {1.0f, 0.0f, 4.0f}, ShapeKind::Quad, {1.0f, 1.0f, 0.0f, 0.5f});
      // Content that gives no colour leaves its materials white.
      shape("Plain/One", {-1.0f, 1.6f, 6.0f}, ShapeKind::Box, Vec4(1.0f));
      shape("Plain/Two", {1.0f, 1.6f, 6.0f}, ShapeKind::Box, Vec4(1.0f));
      SceneObject& canvas = scene.createObject("Canvas");
      canvas.addComponent<Canvas>();
      auto panel = [&](const char* name, Vec2 at) {
        SceneObject& o = scene.createObject(name, &canvas);
        o.setLocalPosition({at.x, at.y, 0.0f});
        auto& rect = o.addComponent<UiRect>();
        // With anchors and pivot all at the bottom-left, the local position is the panel's
        // lower-left corner, so the numbers of kPanel can be compared directly with screen pixels.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.size = kPanel.size();
        o.addComponent<Image>().color = kGreen;
      };
      panel("Panel", kPanel.min);
      panel("Hidden", kPanel.min + Vec2(2000.0f, 0.0f));
    });
    frames(1);
    picture_ = capture_->currentFrame();
  }

  // At a screen point in pixels, y up.
  Pixel at(Vec2 screen) const { return testing::pixelAt(picture_, screen); }
  // Projects the object's present position but reads the stored picture, so the two agree only if
  // neither the object nor the camera has moved since that picture was taken. The name must exist
  // in the active scene, as the lookup is dereferenced unchecked.
  Pixel atObject(const char* name) {
    const Camera* camera = findMainCamera(*engine_.activeScene());
    return at(Vec2(camera->worldToScreenPoint(engine_.activeScene()->findObject(name)->position())));
  }

  DesktopWindow* window_ = nullptr;
  ScreenCapture* capture_ = nullptr;
  RgbaImage picture_;
};

TEST_F(DesktopWindowTest, PictureHasTheWindowsSize) {
  EXPECT_EQ(picture_.width, kWidth);
  EXPECT_EQ(picture_.height, kHeight);
  EXPECT_EQ(capture_->width(), kWidth);
  EXPECT_EQ(engine::screenSize(engine_), Vec2(kWidth, kHeight));
}

TEST_F(DesktopWindowTest, UnlitShapeShowsItsMaterialColourAtItsProjectedCentre) {
  const Pixel red = atObject("RedBox");
  EXPECT_GE(red.r, 250);
  EXPECT_LE(red.g, 5);
  EXPECT_LE(red.b, 5);
}

TEST_F(DesktopWindowTest, TransparentMaterialBlendsOverWhatIsBehind) {
  const Pixel veiled = atObject("BlueBox");
  // Half of the veil's (1, 1, 0) plus half of the box's (0, 0, 1) is 0.5 in each channel, about
  // 128 of 255.
  EXPECT_NEAR(veiled.r, 128, 4);
  EXPECT_NEAR(veiled.g, 128, 4);
  EXPECT_NEAR(veiled.b, 128, 4);
}

TEST_F(DesktopWindowTest, WhiteMaterialShowsItsPathsOwnColour) {
  const Pixel one = atObject("Plain/One");
  const Pixel two = atObject("Plain/Two");
  for (const auto& [name, seen] : {std::pair{"Plain/One", one}, std::pair{"Plain/Two", two}}) {
    const Vec4 expected = placeholderColour(name) * 255.0f;
    EXPECT_NEAR(seen.r, expected.r, 2) << name;
    EXPECT_NEAR(seen.g, expected.g, 2) << name;
    EXPECT_NEAR(seen.b, expected.b, 2) << name;
  }
  // Sums the differences over the channels, so that two paths given nearly the same colour would
  // fail even though each matches its own expectation.
  EXPECT_GT(std::abs(one.r - two.r) + std::abs(one.g - two.g) + std::abs(one.b - two.b), 30);
}

TEST_F(DesktopWindowTest, ACameraDrawsOnlyTheLayersOfItsCullingMask) {
  constexpr int kHiddenLayer = 9;
  Scene& scene = *engine_.activeScene();
  scene.findObject("RedBox")->setLayer(kHiddenLayer);
  scene.findObject("Veil")->setLayer(kHiddenLayer);
  // Clears bit 9 alone, so the camera goes on drawing the other layers.
  findMainCamera(scene)->cullingMask &= ~(std::uint32_t{1} << kHiddenLayer);
  frames(1);
  picture_ = capture_->currentFrame();
  const Pixel gone = atObject("RedBox");
  // The pixel now shows whatever lies behind the box, so the test asks only that full red is gone.
  EXPECT_LT(gone.r, 200) << "the opaque box on the hidden layer is not drawn";
  const Pixel bare = atObject("BlueBox");
  // Under the veil this blue was about 128; full strength shows that nothing is blended over it
  // any more.
  EXPECT_GE(bare.b, 250) << "nor the transparent veil before the blue box";
  EXPECT_LE(bare.r, 5);
}

TEST_F(DesktopWindowTest, PanelFillsItsRectangleAndOneMovedAwayIsNotDrawn) {
  // The upper-right corner is exclusive: for a maximum of (50, 40) the last covered pixel is (49,
  // 39), hence the step back by one.
  for (Vec2 p : {kPanel.min, kPanel.center(), kPanel.max - Vec2(1.0f)}) {
    const Pixel inside = at(p);
    EXPECT_LE(inside.r, 5);
    EXPECT_GE(inside.g, 250);
    EXPECT_LE(inside.b, 5);
  }
  const Pixel beside = at(kPanel.max + Vec2(1.0f));
  EXPECT_LT(beside.g, 250) << "only the panel moved to the screen's corner paints green";
}

TEST_F(DesktopWindowTest, AnEmissiveColourGlowsOverTheShading) {
  const Pixel before = atObject("BlueBox");
  Renderer& box = *engine_.activeScene()->findObject("BlueBox")->getComponent<Renderer>();
  ShaderProperties block;
  block.setColour("_EmissionColor", {1.0f, 0.0f, 0.0f, 0.0f});
  box.setPropertyBlock(block);
  frames(1);
  picture_ = capture_->currentFrame();
  // The veil lets half of the added red through, so the pixel climbs from about 128 towards 255; a
  // rise of 60 is a loose lower bound.
  EXPECT_GT(atObject("BlueBox").r, before.r + 60);
}

// A window told to draw only on request leaves the frames undrawn, draws the latest when its picture is
// read, and keeps the frame a scene ended on for a picture read after the scene has gone, as a window
// drawing every frame would show.
TEST_F(DesktopWindowTest, DrawingOnRequestShowsTheLatestFrameAndTheFrameASceneEndedOn) {
  window_->setDrawsEveryFrame(false);
  // Worked out while the scene is still there: after the switch to "Empty" there is no RedBox to
  // look up, so atObject could not be used.
  const Vec2 red = Vec2(findMainCamera(*engine_.activeScene())
                            ->worldToScreenPoint(engine_.activeScene()->findObject("RedBox")->position()));
  auto redAt = [&](const RgbaImage& image) {
    // Replaces picture_ as a side effect, because at() reads only from there.
    picture_ = image;
    return at(red).r >= 250 && at(red).g <= 5;
  };
  SceneObject& box = *engine_.activeScene()->findObject("RedBox");
  box.setActive(false);
  frames(3);
  // The order of these two reads matters. readPixels returns what the window already holds, still
  // the frame with the box, while currentFrame first draws the pending frame and so would spoil
  // the other check if it came first.
  EXPECT_TRUE(redAt(window_->readPixels())) << "the frames themselves were not drawn";
  EXPECT_FALSE(redAt(capture_->currentFrame())) << "reading the picture draws the latest frame";

  box.setActive(true);
  frames(1);
  engine_.scenes().add("Empty", [](Scene&) {});
  engine_.loadScene("Empty");
  // No picture was asked for between the frame with the box back and the load, so that frame must
  // have been kept or drawn before its scene went away.
  EXPECT_TRUE(redAt(capture_->currentFrame())) << "the last frame of the scene that went";
  frames(1);
  EXPECT_FALSE(redAt(capture_->currentFrame())) << "a frame of the new scene";
}

TEST_F(DesktopWindowTest, APanelFadesWithItsGroup) {
  auto& group = engine_.activeScene()->findObject("Panel")->addComponent<GroupAlpha>();
  group.alpha = 0.5f;
  frames(1);
  picture_ = capture_->currentFrame();
  const Pixel half = at(kPanel.center());
  // Half of the panel's green alone gives about 128, and half of the background's green is added
  // to it, so the bounds are wide.
  EXPECT_GT(half.g, 100);
  EXPECT_LT(half.g, 240) << "half faded, the panel is blended over what lies behind";
  group.alpha = 0.0f;
  frames(1);
  picture_ = capture_->currentFrame();
  EXPECT_LT(at(kPanel.center()).g, 250) << "a group faded out hides the panel";
}

// A board in the world: a green image over a `size` canvas at a centimetre a unit, facing the eye.
SceneObject& board(Scene& scene, const char* name, Vec3 at, Vec2 size) {
  SceneObject& o = scene.createObject(name);
  o.setPosition(at);
  // A canvas of 100 x 40 units thus measures 1 x 0.4 in the world.
  o.setLocalScale(Vec3(0.01f));
  auto& canvas = o.addComponent<Canvas>();
  canvas.space = CanvasSpace::World;
  canvas.worldSize = size;
  SceneObject& face = scene.createObject(std::string(name) + "Face", &o);
  auto& rect = face.addComponent<UiRect>();
  // Anchors on opposite corners with a size of zero stretch the face over the whole canvas,
  // whatever its size.
  rect.anchorMin = Vec2(0.0f);
  rect.anchorMax = Vec2(1.0f);
  rect.size = Vec2(0.0f);
  face.addComponent<Image>().color = kGreen;
  return o;
}

bool isGreen(Pixel p) {
  return p.r <= 5 && p.g >= 250 && p.b <= 5;
}

TEST_F(DesktopWindowTest, ABoardInTheWorldCoversWhatItsCameraSeesOfItUnlessSomethingStandsBefore) {
  Scene& scene = *engine_.activeScene();
  const Canvas& open = *board(scene, "Open", {0.0f, -1.2f, 5.0f}, {100.0f, 40.0f}).getComponent<Canvas>();
  // The line from the eye through the red box's centre meets z = 8 at x = -1.33, inside this
  // board's span of -1.5 to -0.5. The board would therefore paint that pixel green if depth were
  // ignored.
  board(scene, "BehindRed", {-1.0f, 0.0f, 8.0f}, {100.0f, 100.0f});
  frames(1);
  picture_ = capture_->currentFrame();
  const Camera& eye = *findMainCamera(scene);
  // Canvas points count from the centre, so (-50, -20) is the lower-left corner of the 100 x 40
  // board.
  const Vec2 low(eye.worldToScreenPoint(open.worldPoint({-50.0f, -20.0f})));
  const Vec2 high(eye.worldToScreenPoint(open.worldPoint({50.0f, 20.0f})));
  // The corners project to fractions of a pixel and at() drops the fraction, so the samples keep a
  // pixel or more away from the edge on either side.
  for (Vec2 inside : {(low + high) * 0.5f, low + Vec2(1.0f), high - Vec2(1.5f)}) {
    EXPECT_TRUE(isGreen(at(inside))) << inside.x << "," << inside.y;
  }
  for (Vec2 outside : {low - Vec2(1.5f), high + Vec2(1.0f)}) {
    EXPECT_FALSE(isGreen(at(outside))) << outside.x << "," << outside.y;
  }
  const Pixel red = atObject("RedBox");
  EXPECT_GE(red.r, 250) << "the box before the second board hides it";
  EXPECT_LE(red.g, 5);
}

TEST_F(DesktopWindowTest, AnotherCameraDrawsItsOwnViewInItsRectangleInDepthOrder) {
  constexpr Vec2 kCornerCentre{120.0f, 90.0f};  // of the top-right quarter
  // Near the upper-left corner of the quarter that starts at (80, 60), well clear of the red box
  // in the middle of the close view.
  constexpr Vec2 kCornerEdge{82.0f, 117.0f};
  const Pixel before = at(kCornerCentre);
  Scene& scene = *engine_.activeScene();
  SceneObject& close = scene.createObject("CloseUp");
  close.setPosition({-1.0f, 0.0f, 4.0f});  // two units before the red box
  Camera& corner = close.addComponent<Camera>();
  corner.viewportRect = {{0.5f, 0.5f}, {1.0f, 1.0f}};
  // A higher depth is drawn later, so this view lands on top of the main camera's.
  corner.depth = 1.0f;
  frames(1);
  picture_ = capture_->currentFrame();
  const Pixel red = at(kCornerCentre);
  EXPECT_GE(red.r, 250);
  EXPECT_LE(red.g + red.b, 10);
  const Vec4 sky = kSkyColour * 255.0f;
  const Pixel edge = at(kCornerEdge);
  EXPECT_NEAR(edge.r, sky.r, 2) << "the corner is cleared to the sky before its view";
  EXPECT_NEAR(edge.g, sky.g, 2);
  EXPECT_NEAR(edge.b, sky.b, 2);
  EXPECT_GE(atObject("RedBox").r, 250) << "the main view is untouched outside the corner";
  EXPECT_TRUE(isGreen(at(kPanel.center()))) << "the screen's canvases still go over every view";

  corner.depth = -1.0f;  // under the main camera's full screen
  frames(1);
  picture_ = capture_->currentFrame();
  const Pixel under = at(kCornerCentre);
  // Exact equality is possible here because the main view, drawn last, covers the corner
  // completely and leaves no trace of the other camera.
  EXPECT_EQ(std::tie(under.r, under.g, under.b), std::tie(before.r, before.g, before.b));
}

}  // namespace
}  // namespace engine
