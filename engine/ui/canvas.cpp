/*
 * Works out how many pixels one canvas unit covers and derives the canvas's size and layout
 * rectangle from it; a canvas in the world skips the screen and uses worldSize.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (inWorld()) return 1.0f;
  const Vec2 screen = screenRect().size();
  // Keeps the result above zero, since size() divides by it.
  if (referenceHeight <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float byHeight = screen.y / referenceHeight;
  if (referenceWidth <= 0.0f || screen.x <= 0.0f) return byHeight;
  // On an 800x1000 screen with a 1000x500 reference, min(2, 0.8) gives 0.8, so the canvas is 1000
  // by 1250 units.
  return std::min(byHeight, screen.x / referenceWidth);
}

Vec2 Canvas::size() const {
  return inWorld() ? worldSize : screenRect().size() / scaleFactor();
}

Rect Canvas::contentRect() const {
  // In the world the object's position places the board, so it does not shift the layout as well.
  if (inWorld()) return Rect{-worldSize * 0.5f, worldSize * 0.5f};
  const Vec2 shift(object().localPosition());
  return Rect{shift, shift + size()};
}

Rect Canvas::screenRect() const {
  return Rect{Vec2(0.0f), screenSize(engine())};
}

Mat4 Canvas::canvasToWorld() const {
  return object().localToWorld();
}

Vec3 Canvas::worldPoint(Vec2 canvasPoint) const {
  return object().transformPoint(Vec3(canvasPoint, 0.0f));
}

}  // namespace engine
