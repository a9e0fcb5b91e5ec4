#pragma once

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/ui/pointer_receiver.h"

namespace game {

// A held on-screen button (the jump button): Pressed from pointer down to pointer up.
class FixedButton : public engine::ComponentOf<FixedButton, engine::PointerReceiver> {
 public:
  bool Pressed = false;

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
};

// The fire button: holds the rifles' class-wide OktoShoot while pressed. It only needs that flag, so it
// carries none of the gun's own behaviour (a button has no weapon model for it to drive).
//
// On a desktop one mouse cannot drag the view and hold the button at once, so a key can hold it too:
// the trigger holds while the finger or the key does, and lets go when neither does. The flag is
// written only when one of them changes, never on a frame where nothing did.
class FixedShoot : public engine::ComponentOf<FixedShoot, engine::PointerReceiver> {
 public:
  engine::Key holdKey = engine::Key::None;  // scene-set; none: the button answers the pointer alone

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  void onFrame() override;

 private:
  bool fingerHolds_ = false;
  bool keyHolds_ = false;
};

// The touch field over the free part of the screen: TouchDist is the finger's drag during this frame, in
// screen pixels, while the field is held.
class FixedTouchField : public engine::ComponentOf<FixedTouchField, engine::PointerReceiver> {
 public:
  engine::Vec2 TouchDist{0.0f};
  engine::Vec2 PointerOld{0.0f};
  bool Pressed = false;

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  void onFrame() override;

 protected:
  int PointerId = 0;
};

}  // namespace game
