#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// One pointer event on a UI element. Positions are screen pixels, y up; the mouse is pointer -1 and
// touches carry their ids.
struct PointerEvent {
  int pointerId = -1;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};          // motion since the previous event of this pointer (drags)
  Vec2 pressPosition{0.0f};  // where the pointer went down
};

// A component that takes pointer events on its UI element. The UI delivers them in the frame's input
// phase, before any physics or frame step: to the topmost element under the pointer, or to its nearest
// ancestor that has receivers. Down, up and click go to the element the pointer went down on (click
// only when it comes up over the same element); drags follow that element until the pointer lifts.
// Derive through ComponentOf<YourClass, PointerReceiver>.
class PointerReceiver : public Component {
 public:
  virtual void onPointerEnter(const PointerEvent& /*event*/) {}
  virtual void onPointerExit(const PointerEvent& /*event*/) {}
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  virtual void onPointerClick(const PointerEvent& /*event*/) {}
  virtual void onDragStart(const PointerEvent& /*event*/) {}
  virtual void onDrag(const PointerEvent& /*event*/) {}
  virtual void onDragEnd(const PointerEvent& /*event*/) {}
};

}  // namespace engine
