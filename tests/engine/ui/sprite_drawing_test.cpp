/*
 * Tests the painter that turns a list of shapes, measured in units, into an RGBA image at a chosen
 * number of pixels a unit. Each row of a table paints one drawing, reads a single pixel back
 * through at() and hands it to a colour check. The tests after it cover smoothed edges, blending,
 * a finer scale and drawings that paint nothing.
 */
#include "engine/ui/sprite_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Vec2 kSize{16.0f, 8.0f};

struct Rgba {
  int r, g, b, a;
};

// The pixel at a point of the picture in its own units, y up.
Rgba at(const RgbaImage& image, Vec2 units, float pixelsPerUnit = 1.0f) {
  // The cast drops the fraction, so 2.5 names the middle of pixel 2. The point must lie inside the
  // picture: on a 16-pixel row, x = 16 would already land in the next row.
  const int x = static_cast<int>(units.x * pixelsPerUnit);
  // The image stores its top row first, so y is turned over: in a picture 8 pixels high, y = 1.5
  // reads row 7 - 1 = 6.
  const int row = image.height - 1 - static_cast<int>(units.y * pixelsPerUnit);
  const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(row * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The match is exact, so even a slightly blended pixel fails; smoothed and mixed pixels are
// compared with a tolerance in a test of their own.
bool isRed(Rgba p) {
  return p.r == 255 && p.g == 0 && p.b == 0 && p.a == 255;
}
bool isBlue(Rgba p) {
  return p.r == 0 && p.g == 0 && p.b == 255 && p.a == 255;
}
bool isClear(Rgba p) {
  return p.a == 0;
}

// A line of 0 fills the shape; a wider one paints just a band along its outline, as kFrame and
// kRing do.
PictureShape shape(PictureShapeKind kind, Rect area, Color c, float line = 0.0f) {
  return {.kind = kind, .colour = c, .area = area, .line = line};
}

// What shows where: each row a drawing of 16 x 8 units at a pixel a unit and a point probed in it.
struct Probe {
  std::string what;
  SpriteDrawing drawing;
  Vec2 point;
  // A plain function pointer, so that a row can name isRed, isBlue or isClear as its check.
  bool (*expect)(Rgba);
};

class SpriteDrawingProbe : public ::testing::TestWithParam<Probe> {};

TEST_P(SpriteDrawingProbe, PaintsWhatTheShapesCover) {
  const Probe& probe = GetParam();
  const RgbaImage image = paintShapes(probe.drawing, kSize, 1.0f);
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 8);
  const Rgba p = at(image, probe.point);
  EXPECT_TRUE(probe.expect(p)) << probe.what << ": " << p.r << " " << p.g << " " << p.b << " " << p.a;
}

// It fills the lower left only, so a picture drawn upside down would swap the results of the
// probes at y = 1.5 and y = 6.5.
const SpriteDrawing kLowerLeftBox{
    .shapes = {shape(PictureShapeKind::Box, {{0.0f, 0.0f}, {8.0f, 4.0f}}, kRed)}};
const SpriteDrawing kFrame{
    .shapes = {shape(PictureShapeKind::Box, {{0.0f, 0.0f}, {16.0f, 8.0f}}, kRed, 2.0f)}};
// The ellipse fills its area, here as a circle of radius 4 around (8, 4). The probe at (8.5, 7.5)
// is about 3.5 from the centre, in the band; the one at (8.5, 4.5) is about 0.7 away, in the hole.
const SpriteDrawing kRing{
    .shapes = {shape(PictureShapeKind::Ellipse, {{4.0f, 0.0f}, {12.0f, 8.0f}}, kRed, 2.0f)}};
// The corner probe at (4.5, 0.5) is inside the area but about 4.9 from the centre, beyond the
// radius of 4, so it must stay clear.
const SpriteDrawing kDisc{.shapes = {shape(PictureShapeKind::Ellipse, {{4.0f, 0.0f}, {12.0f, 8.0f}}, kRed)}};
// A right triangle over the lower-right half of the picture.
const SpriteDrawing kTriangle{
    .shapes = {{.kind = PictureShapeKind::Polygon, .colour = kRed, .points = {{0, 0}, {16, 0}, {16, 8}}}}};
// An L: the square's upper-right quarter is cut out, and a concave corner must stay clear.
const SpriteDrawing kEll{.shapes = {{.kind = PictureShapeKind::Polygon,
                                     .colour = kRed,
                                     .points = {{0, 0}, {16, 0}, {16, 4}, {8, 4}, {8, 8}, {0, 8}}}}};
// Shapes are painted in list order, so blue hides red from x = 8 on and red remains to the left.
const SpriteDrawing kBlueOverRed{
    .shapes = {shape(PictureShapeKind::Box, {{0.0f, 0.0f}, {16.0f, 8.0f}}, kRed),
               shape(PictureShapeKind::Box, {{8.0f, 0.0f}, {16.0f, 8.0f}}, kBlue)}};

// Rows are named by index because a gtest name cannot hold the spaces and punctuation in `what`,
// which the failure message prints instead.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteDrawingProbe,
    ::testing::Values(Probe{"a box inside", kLowerLeftBox, {2.5f, 1.5f}, isRed},
                      Probe{"y runs up: above a low box", kLowerLeftBox, {2.5f, 6.5f}, isClear},
                      Probe{"beside a box", kLowerLeftBox, {12.5f, 1.5f}, isClear},
                      Probe{"a frame's band", kFrame, {0.5f, 4.5f}, isRed},
                      Probe{"a frame's middle", kFrame, {8.5f, 4.5f}, isClear},
                      Probe{"a ring's band", kRing, {8.5f, 7.5f}, isRed},
                      Probe{"a ring's middle", kRing, {8.5f, 4.5f}, isClear},
                      Probe{"a disc's middle", kDisc, {8.5f, 4.5f}, isRed},
                      Probe{"outside a disc, in its box's corner", kDisc, {4.5f, 0.5f}, isClear},
                      Probe{"a triangle's inside", kTriangle, {14.5f, 1.5f}, isRed},
                      Probe{"across a triangle's long side", kTriangle, {1.5f, 6.5f}, isClear},
                      Probe{"a polygon's body", kEll, {3.5f, 6.5f}, isRed},
                      Probe{"a polygon's notch", kEll, {12.5f, 6.5f}, isClear},
                      Probe{"a later shape over an earlier one", kBlueOverRed, {12.5f, 4.5f}, isBlue},
                      Probe{"the earlier one where the later is not", kBlueOverRed, {3.5f, 4.5f}, isRed}),
    [](const ::testing::TestParamInfo<Probe>& row) { return "Row" + std::to_string(row.index); });

TEST(SpriteDrawingTest, EdgesAreSmoothedAndHalfColoursBlend) {
  // A box edge through the middle of pixel column 4, and a half-clear blue over red.
  const SpriteDrawing drawing{
      .shapes = {shape(PictureShapeKind::Box, {{0.0f, 0.0f}, {4.5f, 8.0f}}, kRed),
                 shape(PictureShapeKind::Box, {{10.0f, 0.0f}, {16.0f, 8.0f}}, kRed),
                 shape(PictureShapeKind::Box, {{10.0f, 0.0f}, {16.0f, 8.0f}}, {0.0f, 0.0f, 1.0f, 0.5f})}};
  const RgbaImage image = paintShapes(drawing, kSize, 1.0f);
  const Rgba edge = at(image, {4.5f, 4.5f});
  // The box ends at x = 4.5, halfway across pixel 4, so alpha is half of 255, give or take
  // rounding.
  EXPECT_NEAR(edge.a, 128, 2) << "half the pixel covered";
  EXPECT_EQ(edge.r, 255) << "a straight colour: the clear part does not darken it";
  const Rgba mixed = at(image, {12.5f, 4.5f});
  // Blue at alpha 0.5 leaves half of the red beneath it, so both channels come to about 128, and
  // the opaque red keeps the result opaque.
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.b, 128, 2);
  EXPECT_EQ(mixed.a, 255);
}

TEST(SpriteDrawingTest, MorePixelsAUnitDrawTheSameShapesFiner) {
  const RgbaImage image = paintShapes(kLowerLeftBox, kSize, 3.0f);
  ASSERT_EQ(image.width, 48);
  ASSERT_EQ(image.height, 24);
  // At 3 pixels a unit the box ends at column 24 and 12 rows up. 7.9 * 3 = 23.7 reads column 23,
  // the last red one; 8.1 * 3 = 24.3 reads column 24, the first clear one.
  EXPECT_TRUE(isRed(at(image, {7.9f, 3.9f}, 3.0f)));
  EXPECT_TRUE(isClear(at(image, {8.1f, 3.9f}, 3.0f)));
  EXPECT_TRUE(isClear(at(image, {7.9f, 4.1f}, 3.0f)));
}

TEST(SpriteDrawingTest, ADrawingOfNoShapesIsClearAndABrokenPolygonPaintsNothing) {
  // Two points enclose no area, so this polygon must leave the image as clear as an empty drawing
  // does.
  const SpriteDrawing broken{
      .shapes = {{.kind = PictureShapeKind::Polygon, .colour = kRed, .points = {{0, 0}, {16, 8}}}}};
  for (const SpriteDrawing& d : {SpriteDrawing{}, broken}) {
    const RgbaImage image = paintShapes(d, kSize, 1.0f);
    ASSERT_TRUE(image.valid());
    // Byte 3 is the first pixel's alpha, and steps of 4 visit the alpha of each pixel after it.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 0);
  }
}

}  // namespace
}  // namespace engine
