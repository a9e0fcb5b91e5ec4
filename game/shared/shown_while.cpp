/*
 * Tests a condition every late frame and puts the element at its starting place or at an offset
 * from it.
 */
#include "game/shared/shown_while.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text_label.h"

namespace game {

void ShownWhile::onStart() {
  home_ = object().localPosition();
  // Applied at once, so the element need not wait for its first late frame to be moved away.
  onLateFrame();
}

void ShownWhile::onLateFrame() {
  shown_ = !condition || condition(object());
  object().setLocalPosition(shown_ ? home_ : home_ + away);
}

bool ShownWhile::holdsText(const engine::SceneObject& element) {
  for (const engine::TextLabel* label : element.getComponents<engine::TextLabel>()) {
    if (!label->text.empty()) return true;
  }
  for (const auto& child : element.children()) {
    if (holdsText(*child)) return true;
  }
  return false;
}

}  // namespace game
