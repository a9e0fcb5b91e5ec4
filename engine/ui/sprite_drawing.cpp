/*
 * Paints a sprite's shapes into a pixel image with smooth edges. paintShapes() takes the shapes in
 * order and, for each pixel within a shape's bounds, counts how many sample points covers() finds
 * inside it; that share becomes the cover with which blendOnto() lays the colour over what is
 * already there. Shapes are measured in picture units with y up while image rows run downwards, so
 * heights are flipped on the way.
 */
#include "engine/ui/sprite_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Samples a side of each pixel: 16 a pixel are enough for a smooth edge on pictures drawn once.
constexpr int kSamplesPerSide = 4;
constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
constexpr int kMaxPicturePixels = 1024;  // a side; a huge sprite size would only cost memory

bool inEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Avoids dividing by zero, and gives a ring whose line is as wide as its radius no hole, so that
  // covers() fills it whole.
  if (radii.x <= 0.0f || radii.y <= 0.0f) return false;
  const Vec2 d = (p - centre) / radii;
  return glm::dot(d, d) <= 1.0f;
}

bool inPolygon(Vec2 p, const std::vector<Vec2>& points) {
  bool inside = false;
  // Starting j at the last corner brings in the edge that closes the polygon.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // Counts the edges crossed by a ray from p to the right: an odd number means inside. The first
    // test also skips level edges, for which the division would be by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

bool covers(const PictureShape& shape, Vec2 p) {
  const Rect& r = shape.area;
  switch (shape.kind) {
    case PictureShapeKind::Box: {
      if (!r.contains(p)) return false;
      if (shape.line <= 0.0f) return true;
      const Rect inner{r.min + Vec2(shape.line), r.max - Vec2(shape.line)};
      return !inner.contains(p);
    }
    case PictureShapeKind::Ellipse: {
      const Vec2 radii = r.size() * 0.5f;
      if (!inEllipse(p, r.center(), radii)) return false;
      return shape.line <= 0.0f || !inEllipse(p, r.center(), radii - Vec2(shape.line));
    }
    case PictureShapeKind::Polygon:
      // Polygons are filled whole, whatever their line says.
      return shape.points.size() >= 3 && inPolygon(p, shape.points);
  }
  return false;
}

Rect bounds(const PictureShape& shape) {
  if (shape.kind != PictureShapeKind::Polygon) return shape.area;
  Rect b{Vec2(0.0f), Vec2(0.0f)};
  if (shape.points.empty()) return b;
  // Starting from a corner rather than from zero keeps the origin out of the bounds of a polygon
  // that lies away from it.
  b.min = b.max = shape.points.front();
  for (Vec2 p : shape.points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

std::uint8_t byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(channel, 0.0f, 1.0f)));
}

}  // namespace

void blendOnto(RgbaImage& image, int x, int row, const Color& colour, float cover) {
  const float a = colour.a * std::clamp(cover, 0.0f, 1.0f);
  if (a <= 0.0f || x < 0 || row < 0 || x >= image.width || row >= image.height) return;
  std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(row) * image.width + x) * 4];
  const float under = static_cast<float>(p[3]) / 255.0f;
  // Stays above zero because a does, so the division below holds. White at half cover on a clear
  // pixel gives 0.5 here, and the channels come out as full white with an alpha of 128, not as
  // grey.
  const float out = a + under * (1.0f - a);
  const float channels[3] = {colour.r, colour.g, colour.b};
  for (int k = 0; k < 3; ++k) {
    const float below = static_cast<float>(p[k]) / 255.0f;
    p[k] = byte((channels[k] * a + below * under * (1.0f - a)) / out);
  }
  p[3] = byte(out);
}

RgbaImage paintShapes(const SpriteDrawing& drawing, Vec2 size, float pixelsPerUnit) {
  // A picture 2048 units wide at one pixel a unit is clamped to 1024 pixels, each then two units
  // wide.
  const int width = std::clamp(static_cast<int>(std::lround(size.x * pixelsPerUnit)), 1, kMaxPicturePixels);
  const int height = std::clamp(static_cast<int>(std::lround(size.y * pixelsPerUnit)), 1, kMaxPicturePixels);
  // Units a pixel on each axis: the picture keeps its whole size even where a side was clamped.
  const Vec2 unit = Vec2(size.x / static_cast<float>(width), size.y / static_cast<float>(height));
  RgbaImage image = RgbaImage::filled(width, height, 0);
  for (const PictureShape& shape : drawing.shapes) {
    const Rect b = bounds(shape);
    // Rows count from the top of the picture, units from its bottom.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x / unit.x)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(b.max.x / unit.x)));
    // The shape's top edge gives the first row: in a picture 100 high at one unit a pixel, a box
    // from y 20 to 30 fills rows 70 to 79.
    const int row0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(height) - b.max.y / unit.y)));
    const int row1 =
        std::min(height, static_cast<int>(std::ceil(static_cast<float>(height) - b.min.y / unit.y)));
    for (int row = row0; row < row1; ++row) {
      for (int x = x0; x < x1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamplesPerSide; ++sy) {
          for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, never on its border.
            const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamplesPerSide;
            const float fromTop = static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamplesPerSide;
            const Vec2 p{fx * unit.x, (static_cast<float>(height) - fromTop) * unit.y};
            if (covers(shape, p)) ++hits;
          }
        }
        if (hits > 0) blendOnto(image, x, row, shape.colour, static_cast<float>(hits) / kSamples);
      }
    }
  }
  return image;
}

}  // namespace engine
