#include "engine/desktop/ui_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/capture/screen_capture.h"
#include "engine/desktop/offscreen_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr Vec2 kSpriteSize{60.0f, 40.0f};  // drawn one canvas unit a pixel
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhiteGround{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 kDrawnAt{10.0f, 10.0f};
constexpr Vec2 kPlainAt{75.0f, 10.0f};
constexpr Vec2 kCaptionedAt{140.0f, 10.0f};
constexpr float kCardFrame = 3.0f;  // a plain card's frame, in its units

using Pixel = testing::ScreenPixel;

// A hidden window over a canvas of three sprites side by side, each at its own size: one drawn as a red
// box over its left half, one the content gave no drawing, and one white with a black caption over it.
class UiPainterTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string error;
    capture_ = testing::openOffscreenWindow(engine_, kWidth, kHeight, error);
    if (capture_ == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
    load("Pictures", [](Scene& scene) {
      Resources& res = scene.engine().resources();
      auto drawn = std::make_unique<Sprite>("Drawn", kSpriteSize);
      drawn->drawing = SpriteDrawing{
          .shapes = {{.colour = kRed, .area = {{0.0f, 0.0f}, {kSpriteSize.x * 0.5f, kSpriteSize.y}}}}};
      auto captioned = std::make_unique<Sprite>("Captioned", kSpriteSize);
      captioned->drawing = SpriteDrawing{
          .shapes = {{.colour = kWhiteGround, .area = {Vec2(0.0f), kSpriteSize}}},
          .captions = {{.text = "Hi", .area = {{0.0f, 0.0f}, {kSpriteSize.x, kSpriteSize.y * 0.5f}}}}};
      SceneObject& canvas = scene.createObject("Canvas");
      canvas.addComponent<Canvas>();
      auto image = [&](const char* name, Vec2 at, Handle<Sprite> sprite) {
        SceneObject& o = scene.createObject(name, &canvas);
        o.setLocalPosition({at.x, at.y, 0.0f});
        auto& rect = o.addComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.size = kSpriteSize;
        o.addComponent<Image>().sprite = sprite;
      };
      image("Drawn", kDrawnAt, res.add("Images/Drawn", std::move(drawn)));
      image("Plain", kPlainAt,
            res.add("Images/PlainCardName", std::make_unique<Sprite>("Plain", kSpriteSize)));
      image("Captioned", kCaptionedAt, res.add("Images/Captioned", std::move(captioned)));
    });
    frames(1);
    picture_ = capture_->currentFrame();
  }

  Pixel at(Vec2 screen) const { return testing::pixelAt(picture_, screen); }

  ScreenCapture* capture_ = nullptr;
  RgbaImage picture_;
};

TEST_F(UiPainterTest, ASpriteShowsItsDrawingAndWhatIsBehindBetweenItsShapes) {
  const Pixel red = at(kDrawnAt + Vec2(10.0f, 20.0f));
  EXPECT_GE(red.r, 250);
  EXPECT_LE(red.g, 5);
  EXPECT_LE(red.b, 5);
  EXPECT_EQ(at(kDrawnAt + Vec2(50.0f, 20.0f)), at({5.0f, 5.0f})) << "the clear half shows the screen behind";
}

TEST_F(UiPainterTest, ASpriteWithNoDrawingIsAPlainCardWithoutItsName) {
  const Vec4 expected = placeholderColour("Images/PlainCardName") * 255.0f;
  const Pixel middle = at(kPlainAt + kSpriteSize * 0.5f);
  EXPECT_NEAR(middle.r, expected.r, 2);
  EXPECT_NEAR(middle.g, expected.g, 2);
  EXPECT_NEAR(middle.b, expected.b, 2);
  // Inside its frame the card is one colour: nothing is written on it.
  for (float y = kCardFrame + 1.0f; y < kSpriteSize.y - kCardFrame - 1.0f; y += 1.0f) {
    for (float x = kCardFrame + 1.0f; x < kSpriteSize.x - kCardFrame - 1.0f; x += 1.0f) {
      ASSERT_EQ(at(kPlainAt + Vec2(x, y)), middle) << "at " << x << ", " << y;
    }
  }
  const Pixel frame = at(kPlainAt + Vec2(1.0f, kSpriteSize.y * 0.5f));
  EXPECT_LT(frame.r + frame.g + frame.b, middle.r + middle.g + middle.b) << "a darker frame";
}

TEST_F(UiPainterTest, ACaptionIsWrittenInItsAreaAndNowhereElse) {
  int inked = 0;
  for (float y = 1.0f; y < kSpriteSize.y - 1.0f; y += 1.0f) {
    for (float x = 1.0f; x < kSpriteSize.x - 1.0f; x += 1.0f) {
      const Pixel p = at(kCaptionedAt + Vec2(x, y));
      const bool dark = p.r < 128 && p.g < 128 && p.b < 128;
      if (y > kSpriteSize.y * 0.5f + 1.0f) {
        ASSERT_FALSE(dark) << "above the caption's area, at " << x << ", " << y;
      } else if (dark) {
        ++inked;
      }
    }
  }
  EXPECT_GT(inked, 30) << "the letters' strokes";
}

}  // namespace
}  // namespace engine
