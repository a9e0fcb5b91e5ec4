#include "engine/ui/ui_rect.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect UiRect::placeIn(const Rect& parent) const {
  const Vec2 span = parent.size();
  const Vec2 lowAnchor = parent.min + anchorMin * span;
  const Vec2 highAnchor = parent.min + anchorMax * span;
  const Vec2 ownSize = highAnchor - lowAnchor + size;
  const Vec2 pivotAt = glm::mix(lowAnchor, highAnchor, pivot) + Vec2(object().localPosition());
  const Vec2 min = pivotAt - pivot * ownSize;
  return Rect{min, min + ownSize};
}

Canvas* UiRect::canvas() const { return object().getComponentInParent<Canvas>(); }

Rect UiRect::canvasRect() const {
  const SceneObject* parent = object().parent();
  if (parent != nullptr) {
    if (const auto* parentRect = parent->getComponent<UiRect>()) return placeIn(parentRect->canvasRect());
    if (const auto* parentCanvas = parent->getComponent<Canvas>()) return placeIn(parentCanvas->contentRect());
    if (const auto* above = parent->getComponentInParent<Canvas>()) return placeIn(above->contentRect());
  }
  return placeIn(Rect{Vec2(0.0f), screenSize(engine())});
}

Rect UiRect::screenRect() const {
  const Canvas* owner = canvas();
  return canvasRect().scaled(owner != nullptr ? owner->scaleFactor() : 1.0f);
}

bool UiRect::onScreen() const { return screenRect().overlaps(Rect{Vec2(0.0f), screenSize(engine())}); }

}  // namespace engine
