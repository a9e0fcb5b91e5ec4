/*
 * Turns one pointer's press and drag into a direction of length 0 to 1 from the element's centre;
 * the first pointer down owns the stick until it comes up, and others are ignored.
 */
#include "engine/ui/virtual_stick.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void VirtualStick::onPointerDown(const PointerEvent& event) {
  if (pointer_) return;
  pointer_ = event.pointerId;
  follow(event.position);
}

void VirtualStick::onDrag(const PointerEvent& event) {
  if (pointer_ == event.pointerId) follow(event.position);
}

void VirtualStick::onPointerUp(const PointerEvent& event) {
  if (pointer_ == event.pointerId) release();
}

void VirtualStick::release() {
  pointer_.reset();
  direction_ = Vec2(0.0f);
}

void VirtualStick::follow(Vec2 position) {
  const UiRect* rect = object().getComponent<UiRect>();
  if (rect == nullptr) return;
  const Rect area = rect->screenRect();
  const Canvas* canvas = rect->canvas();
  // The pointer is in screen pixels, so handleRange is scaled to match: 50 at a scale of 2 reaches
  // 100 pixels.
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  const float range =
      handleRange > 0.0f ? handleRange * scale : std::min(area.size().x, area.size().y) * 0.5f;
  if (range <= 0.0f) return;
  Vec2 deflection = (position - area.center()) / range;
  const float length = glm::length(deflection);
  if (length > 1.0f) deflection /= length;
  // Beyond the dead zone the deflection is kept as it is, not stretched.
  direction_ = length < deadZone ? Vec2(0.0f) : deflection;
}

}  // namespace engine
