/*
 * Draws a canvas in a hidden window, reads the frame back and judges it by its pixels. Both
 * fixtures skip the test when no such window can be opened; otherwise a scene is loaded, one frame
 * is run and its picture is kept, and the checks read that picture. The first fixture draws the
 * same three sprites for each of its tests, while the second leaves each test to pass its own
 * labels to draw() before measuring their ink. Positions are in pixels with y growing upwards.
 */
#include "engine/desktop/ui_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/capture/screen_capture.h"
#include "engine/desktop/offscreen_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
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
// The three sprites span x 10 to 70, 75 to 135 and 140 to 200, so they never overlap and the last
// one ends exactly at the window's edge. A wider sprite needs a wider window.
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
    // Skipping returns from SetUp and keeps the test body from running, so nothing goes on to use
    // the null capture.
    if (capture_ == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
    load("Pictures", [](Scene& scene) {
      Resources& res = scene.engine().resources();
      auto drawn = std::make_unique<Sprite>("Drawn", kSpriteSize);
      // The box covers x 0 to 30 of the sprite's 60, so a point 10 in must be red and a point 50
      // in must show what lies behind.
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
        // With anchors and pivot all at zero, the local position is the rect's lower-left corner,
        // which lets the tests add offsets straight to kDrawnAt and its fellows.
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
    // Taken after the frame has run, since before it there is nothing drawn to read. The tests
    // share this one picture and draw no more.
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
  // The point (5, 5) lies outside all three sprites, so it gives the background without the test
  // having to know its colour.
  EXPECT_EQ(at(kDrawnAt + Vec2(50.0f, 20.0f)), at({5.0f, 5.0f})) << "the clear half shows the screen behind";
}

TEST_F(UiPainterTest, ASpriteWithNoDrawingIsAPlainCardWithoutItsName) {
  // The colour follows from the resource's path, not from the sprite's own name "Plain". It is
  // scaled from 0..1 to 0..255, and the checks allow 2 steps either way for rounding.
  const Vec4 expected = placeholderColour("Images/PlainCardName") * 255.0f;
  const Pixel middle = at(kPlainAt + kSpriteSize * 0.5f);
  EXPECT_NEAR(middle.r, expected.r, 2);
  EXPECT_NEAR(middle.g, expected.g, 2);
  EXPECT_NEAR(middle.b, expected.b, 2);
  // Inside its frame the card is one colour: nothing is written on it.
  for (float y = kCardFrame + 1.0f; y < kSpriteSize.y - kCardFrame - 1.0f; y += 1.0f) {
    // Starts one unit inside the frame on each side, so x runs from 4 to 55 and y from 4 to 35,
    // clear of the edge where frame and card meet.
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
      // All three channels must be below half, so the pale rims of smoothed letters do not count
      // as ink.
      const bool dark = p.r < 128 && p.g < 128 && p.b < 128;
      // The caption's area ends at y 20 and one more row is allowed for spill: from row 22 up no
      // ink is accepted, while dark pixels in rows 1 to 21 count as the caption's.
      if (y > kSpriteSize.y * 0.5f + 1.0f) {
        ASSERT_FALSE(dark) << "above the caption's area, at " << x << ", " << y;
      } else if (dark) {
        ++inked;
      }
    }
  }
  // Without this a card with no caption at all would pass, as it has no stray ink either.
  EXPECT_GT(inked, 30) << "the letters' strokes";
}

// Labels on white cards in a hidden window: the ink they leave shows where their text is drawn.
class UiLabelPaintTest : public testing::EngineFixture {
 protected:
  static constexpr int kWide = 400;
  static constexpr int kHigh = 300;

  // Starts inside out, left at 400 and right at -1, so the first dark pixel sets all four sides.
  // With no ink right stays -1 and rows() gives 0; ink from y 150 to 169 gives 20 rows.
  struct Ink {
    int left = kWide, right = -1, bottom = kHigh, top = -1;
    int rows() const { return top < bottom ? 0 : top - bottom + 1; }
  };

  void SetUp() override {
    std::string error;
    capture_ = testing::openOffscreenWindow(engine_, kWide, kHigh, error);
    if (capture_ == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
  }
  // Each label at its place and size, drawn black on a white card of its own size.
  struct Card {
    Vec2 at, size;
    std::string text;
    bool wrap = false;
    bool monospace = false;
  };
  void draw(const std::vector<Card>& cards) {
    // The scene builder holds its own copy of the cards, so it does not depend on the caller's
    // list staying alive.
    load("Labels", [cards](Scene& scene) {
      SceneObject& canvas = scene.createObject("Canvas");
      canvas.addComponent<Canvas>();
      for (std::size_t i = 0; i < cards.size(); ++i) {
        SceneObject& card = scene.createObject("Card" + std::to_string(i), &canvas);
        card.setLocalPosition({cards[i].at.x, cards[i].at.y, 0.0f});
        auto& rect = card.addComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.size = cards[i].size;
        card.addComponent<Image>().color = kWhite;
        auto& label = card.addComponent<TextLabel>();
        label.text = cards[i].text;
        // The row limits in the wrapping test are multiples of this size, so the two must change
        // together.
        label.fontSize = 20;
        label.wrap = cards[i].wrap;
        label.monospace = cards[i].monospace;
      }
    });
    frames(1);
    picture_ = capture_->currentFrame();
  }
  // Where the dark pixels lie within a screen box.
  Ink inkIn(Vec2 from, Vec2 to) const {
    Ink ink;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
        const Pixel p = testing::pixelAt(picture_, {static_cast<float>(x), static_cast<float>(y)});
        // Skips pixels whose channels sum to more than 300 of 765. The background has to be
        // lighter than that as well, because the boxes measured reach beyond the white cards.
        if (p.r + p.g + p.b > 3 * 100) continue;
        ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.bottom, y), std::max(ink.top, y)};
      }
    }
    return ink;
  }

  ScreenCapture* capture_ = nullptr;
  RgbaImage picture_;
};

TEST_F(UiLabelPaintTest, AWrappingLabelBreaksItsLinesAtSpacesWithinItsWidth) {
  const std::string text = "one two three four five six seven";
  // The same text twice, differing only in wrap. The wrapped card stands at y 150 to 290 and the
  // other at 20 to 120, so each can be measured in its own band of the screen.
  draw({{{10.0f, 150.0f}, {120.0f, 140.0f}, text, true}, {{10.0f, 20.0f}, {120.0f, 100.0f}, text, false}});
  const Ink wrapped = inkIn({0.0f, 150.0f}, {static_cast<float>(kWide), static_cast<float>(kHigh)});
  // An empty Ink has right at -1, which would satisfy the width check below.
  ASSERT_GE(wrapped.right, 0) << "no text drawn";
  EXPECT_LE(wrapped.right, 10 + 120) << "within the label's width";
  EXPECT_GT(wrapped.rows(), 3 * 20) << "on several lines";
  const Ink runsOn = inkIn({0.0f, 0.0f}, {static_cast<float>(kWide), 140.0f});
  EXPECT_GT(runsOn.right, 10 + 120) << "without wrapping the line runs past the edge";
  EXPECT_LT(runsOn.rows(), 2 * 20);
}

TEST_F(UiLabelPaintTest, AMonospacedLabelGivesEveryCharacterOneColumn) {
  draw({{{10.0f, 200.0f}, {380.0f, 40.0f}, "iiiiiiiiii", false, true},
        {{10.0f, 140.0f}, {380.0f, 40.0f}, "MMMMMMMMMM", false, true},
        {{10.0f, 80.0f}, {380.0f, 40.0f}, "iiiiiiiiii"},
        {{10.0f, 20.0f}, {380.0f, 40.0f}, "MMMMMMMMMM"}});
  // Takes a card's lower edge and measures the 40-pixel band it fills; the cards stand 60 apart,
  // so no band reaches its neighbour.
  auto width = [this](float y) {
    const Ink ink = inkIn({0.0f, y}, {static_cast<float>(kWide), y + 40.0f});
    return ink.right - ink.left;
  };
  // Ink begins and ends at the letters' strokes, not at the column edges, and a narrow i leaves
  // more blank there than an M: hence the 12 pixels of tolerance.
  EXPECT_NEAR(width(200.0f), width(140.0f), 12) << "narrow and wide letters take the same columns";
  EXPECT_LT(width(80.0f), width(20.0f) / 2) << "in the proportional face they do not";
}
}  // namespace
}  // namespace engine
