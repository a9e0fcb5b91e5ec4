/*
 * Polls lists of bindings each frame and raises the events of each item. Listeners may change a
 * list while it is being walked, so both loops go by index and check the current size.
 */
#include "game/space/framework/controls/custom_input_components.h"

namespace game::zeltra {

void CustomInputGeneric::InputUpdate() {
  const engine::Input* in = input();
  // By index, reading the list again after each item: a listener may add items, which wait for the next
  // frame.
  const std::size_t count = inputItems.size();
  for (std::size_t i = 0; i < count && i < inputItems.size(); ++i) inputItems[i].ProcessEvents(in);
}

void CustomVehicleInput::InputUpdate() {
  const engine::Input* in = input();
  if (in == nullptr) return;
  const std::size_t count = inputItems.size();
  for (std::size_t i = 0; i < count && i < inputItems.size(); ++i) {
    // A copy, so the edges tested below belong to one binding even if a listener edits the list.
    const CustomInput binding = inputItems[i].customInput;
    bool down = false;
    bool up = false;
    switch (binding.inputType) {
      case CustomInputType::Key:
        down = in->keyDown(binding.key);
        up = in->keyUp(binding.key);
        break;
      case CustomInputType::MouseButton:
        down = in->worldPointerDown(binding.mouseButton);
        up = in->worldPointerUp(binding.mouseButton);
        break;
      case CustomInputType::Axis:
        // Raised every frame, also when the axis reads zero.
        inputItems[i].onInputAxis.raise(in->axis(binding.axis));
        break;
    }
    if (down) inputItems[i].onInputDown.raise();
    // The down listeners may have shortened the list, so the index is checked again before the
    // item is used.
    if (up && i < inputItems.size()) inputItems[i].onInputUp.raise();
  }
}

}  // namespace game::zeltra
