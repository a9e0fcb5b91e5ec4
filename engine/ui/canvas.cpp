#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (inWorld()) return 1.0f;
  const float height = screenRect().size().y;
  return referenceHeight > 0.0f && height > 0.0f ? height / referenceHeight : 1.0f;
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

Rect Canvas::screenRect() const { return Rect{Vec2(0.0f), screenSize(engine())}; }

Mat4 Canvas::canvasToWorld() const {
  return object().localToWorld();
}

Vec3 Canvas::worldPoint(Vec2 canvasPoint) const {
  return object().transformPoint(Vec3(canvasPoint, 0.0f));
}

}  // namespace engine
