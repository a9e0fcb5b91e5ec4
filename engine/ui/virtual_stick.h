#pragma once

#include <optional>

#include "engine/ui/pointer_receiver.h"

namespace engine {

// The on-screen joystick: a finger pressed on the element and dragged deflects it, in [-1, 1] on each
// axis (right and up positive) and never longer than 1; lifting the finger brings it back to 0. Only the
// finger that pressed it steers it.
class VirtualStick : public ComponentOf<VirtualStick, PointerReceiver> {
 public:
  float handleRange = 0.0f;  // canvas units of full deflection; 0: half the element's smaller side
  float deadZone = 0.0f;     // deflections shorter than this read as 0

  Vec2 direction() const { return direction_; }
  float horizontal() const { return direction_.x; }
  float vertical() const { return direction_.y; }
  bool held() const { return pointer_.has_value(); }

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onDisable() override { release(); }

 private:
  void follow(Vec2 position);
  void release();

  Vec2 direction_{0.0f};
  std::optional<int> pointer_;
};

}  // namespace engine
