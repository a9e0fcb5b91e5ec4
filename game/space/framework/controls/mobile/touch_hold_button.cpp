/*
 * Turns pointer events into one press and one release per hold, with held_ filtering out repeats.
 */
#include "game/space/framework/controls/mobile/touch_hold_button.h"

namespace game::zeltra {

void TouchHoldButton::onPointerDown(const engine::PointerEvent& /*event*/) {
  if (held_) return;
  held_ = true;
  onPressed.raise();
}

void TouchHoldButton::onPointerUp(const engine::PointerEvent& /*event*/) {
  release();
}

void TouchHoldButton::onDisable() {
  release();
}

void TouchHoldButton::release() {
  if (!held_) return;
  // Cleared before raising, so listeners already see Held() as false.
  held_ = false;
  onReleased.raise();
}

}  // namespace game::zeltra
