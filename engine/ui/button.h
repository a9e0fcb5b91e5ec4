#pragma once

#include "engine/ui/handler_list.h"
#include "engine/ui/pointer_receiver.h"

namespace engine {

// A UI element that runs its click handlers when clicked: a pointer going down and coming up on it.
// A handler that fails is logged like a failing step and the next one still runs.
class Button final : public ComponentOf<Button, PointerReceiver> {
 public:
  bool interactable = true;
  HandlerList<> onClick;

  HandlerList<>::Id addClickHandler(HandlerList<>::Handler handler) {
    return onClick.add(std::move(handler));
  }
  // Runs the handlers now when the button is active, enabled and interactable; false when it is not.
  bool click();
  bool pressed() const { return pressed_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;
  void onDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
