#pragma once

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

// Where a UI element sits within its parent's rectangle (or its canvas). Anchors are fractions of the
// parent's rectangle: equal anchors pin the element to one point of it and `size` is its size; apart,
// they stretch it and `size` is added to the anchored span. The element's pivot (a fraction of its own
// rectangle) sits at the anchor point, offset by the object's local x and y in canvas units, so that
// moving the object (by 2000 units, say) moves the element and all below it.
class UiRect : public ComponentOf<UiRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};

  // The element's rectangle given its parent's, both in the same units.
  Rect placeIn(const Rect& parent) const;
  // In canvas units, and in screen pixels. Without a canvas above, the element lies on the screen at
  // one unit a pixel; on a canvas in the world the "pixels" are canvas units too.
  Rect canvasRect() const;
  Rect screenRect() const;
  Canvas* canvas() const;
  // On the visible part of the screen, so that a pointer can reach it; never on a canvas in the world.
  bool onScreen() const;
};

}  // namespace engine
