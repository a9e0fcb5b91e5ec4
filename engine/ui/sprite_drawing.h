#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/rgba_image.h"
#include "engine/ui/color.h"

namespace engine {

enum class PictureShapeKind { Box, Ellipse, Polygon };

// One shape of a drawn picture, in the picture's own units (its sprite's size), y up from the bottom-left
// corner.
struct PictureShape {
  PictureShapeKind kind = PictureShapeKind::Box;
  Color colour = kWhite;
  Rect area{};  // a box, or the box an ellipse fills
  // A box or an ellipse with a line paints only a band this wide inside its edge (a frame, a ring).
  float line = 0.0f;
  std::vector<Vec2> points{};  // a polygon's corners in order, filled by the even-odd rule
};

// Words written on a picture, as large as fit in their area and centred in it.
struct PictureCaption {
  std::string text{};
  Rect area{};
  Color colour = kBlack;
  bool bold = true;
};

// How a picture the package does not bring is drawn: its shapes in order, each over the ones before, on a
// clear ground (so what lies behind the image shows between them), and its captions over them all.
struct SpriteDrawing {
  std::vector<PictureShape> shapes{};
  std::vector<PictureCaption> captions{};
};

// The shapes of `drawing` (captions need fonts and are the window's part) painted at `pixelsPerUnit` of
// `size`, the picture's size in its own units. Edges are smoothed: a pixel a shape half covers takes half
// its colour.
RgbaImage paintShapes(const SpriteDrawing& drawing, Vec2 size, float pixelsPerUnit);

// `colour` over the pixel at column `x` and row `row` (from the top) as much as `cover` (0 to 1) says, in
// straight alpha as the window blends pictures: how shapes and captions go onto a picture.
void blendOnto(RgbaImage& image, int x, int row, const Color& colour, float cover);

}  // namespace engine
