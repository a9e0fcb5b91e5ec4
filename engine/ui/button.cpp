/*
 * Pointer clicks and direct calls share click(), so the same state check guards both, and each
 * handler runs through the scene's guard.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene.h"

namespace engine {

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.forEach([this](const auto& handler) { scene().guarded(*this, handler); });
  return true;
}

void Button::onPointerDown(const PointerEvent&) {
  pressed_ = interactable;
}

void Button::onPointerUp(const PointerEvent&) {
  pressed_ = false;
}

void Button::onPointerClick(const PointerEvent&) {
  click();
}

}  // namespace engine
