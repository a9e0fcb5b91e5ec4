#include "game/player/controls/on_screen_controls.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/player/weapons/auto_rifle.h"

namespace game {

void FixedButton::onPointerDown(const engine::PointerEvent& /*event*/) {
  Pressed = true;
}
void FixedButton::onPointerUp(const engine::PointerEvent& /*event*/) {
  Pressed = false;
}

void FixedShoot::onPointerDown(const engine::PointerEvent& /*event*/) {
  fingerHolds_ = true;
  AutomaticGunScriptKavo::state().OktoShoot = true;
}
void FixedShoot::onPointerUp(const engine::PointerEvent& /*event*/) {
  fingerHolds_ = false;
  AutomaticGunScriptKavo::state().OktoShoot = keyHolds_;
}

void FixedShoot::onFrame() {
  const engine::Input* input = engine().system<engine::Input>();
  if (holdKey == engine::Key::None || input == nullptr) return;
  // A tap of the key within one frame leaves it unheld: as a finger's, it fires nothing.
  const bool held = input->keyHeld(holdKey);
  if (held == keyHolds_) return;
  keyHolds_ = held;
  AutomaticGunScriptKavo::state().OktoShoot = held || fingerHolds_;
}

void FixedTouchField::onPointerDown(const engine::PointerEvent& event) {
  // The field lies under the whole screen and turns the view for presses of the world's only.
  const engine::Input* input = engine().system<engine::Input>();
  if (input != nullptr && !input->pressIsWorlds(event.pointerId)) return;
  Pressed = true;
  PointerId = event.pointerId;
  PointerOld = event.position;
}

void FixedTouchField::onPointerUp(const engine::PointerEvent& /*event*/) {
  Pressed = false;
}

void FixedTouchField::onFrame() {
  if (!Pressed) {
    TouchDist = engine::Vec2(0.0f);
    return;
  }
  const engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr) return;
  // The pointer id is taken as an index into the current touches; the mouse (a negative id), or an
  // index past the list, reads the primary pointer instead.
  engine::Vec2 p = input->pointerPosition();
  if (PointerId >= 0 && PointerId < input->touchCount())
    p = input->touches()[static_cast<std::size_t>(PointerId)].position;
  TouchDist = p - PointerOld;
  PointerOld = p;
}

}  // namespace game
