#pragma once

namespace engine {

// Held now, and whether it went down or up during this frame. Both edges can be true in one frame when
// a press and its release arrive together; `held` then reads false.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;

  void set(bool nowHeld) {
    if (nowHeld == held) return;
    held = nowHeld;
    (nowHeld ? down : up) = true;
  }
  void newFrame() { down = up = false; }
};

}  // namespace engine
