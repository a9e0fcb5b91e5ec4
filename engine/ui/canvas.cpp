#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace engine {

float Canvas::scaleFactor() const {
  const float height = screenRect().size().y;
  return referenceHeight > 0.0f && height > 0.0f ? height / referenceHeight : 1.0f;
}

Vec2 Canvas::size() const { return screenRect().size() / scaleFactor(); }

Rect Canvas::contentRect() const {
  const Vec2 shift(object().localPosition());
  return Rect{shift, shift + size()};
}

Rect Canvas::screenRect() const { return Rect{Vec2(0.0f), screenSize(engine())}; }

}  // namespace engine
