#pragma once

#include "engine/ui/pointer_receiver.h"
#include "game/shared/event.h"

namespace game::zeltra {

// An on-screen button that is held rather than clicked: it tells when a finger goes down on it and when
// that finger lifts (or the button is hidden while held).
class TouchHoldButton : public engine::ComponentOf<TouchHoldButton, engine::PointerReceiver> {
 public:
  Event<> onPressed;
  Event<> onReleased;

  bool Held() const { return held_; }

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  void onDisable() override;

 private:
  void release();

  bool held_ = false;
};

}  // namespace game::zeltra
