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

Canvas* UiRect::canvas() const {
  return object().getComponentInParent<Canvas>();
}

namespace {

// What an element under `holder` is laid out in. A plain object between (a group with no rectangle of
// its own) spans its parent's rectangle, shifted by its local x and y, so moving a group moves what it holds.
Rect containerRect(const SceneObject* holder, Vec2 screen) {
  if (holder == nullptr) return Rect{Vec2(0.0f), screen};
  if (const auto* rect = holder->getComponent<UiRect>()) return rect->canvasRect();
  if (const auto* canvas = holder->getComponent<Canvas>()) return canvas->contentRect();
  if (holder->getComponentInParent<Canvas>() == nullptr) return Rect{Vec2(0.0f), screen};
  const Rect outer = containerRect(holder->parent(), screen);
  const Vec2 shift(holder->localPosition());
  return Rect{outer.min + shift, outer.max + shift};
}

}  // namespace

Rect UiRect::canvasRect() const {
  return placeIn(containerRect(object().parent(), screenSize(engine())));
}

Rect UiRect::screenRect() const {
  const Canvas* owner = canvas();
  return canvasRect().scaled(owner != nullptr ? owner->scaleFactor() : 1.0f);
}

bool UiRect::onScreen() const {
  const Canvas* owner = canvas();
  if (owner != nullptr && owner->inWorld()) return false;
  return screenRect().overlaps(Rect{Vec2(0.0f), screenSize(engine())});
}

}  // namespace engine
