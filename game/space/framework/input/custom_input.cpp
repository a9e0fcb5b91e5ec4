/*
 * Reads keys, mouse buttons and axes through one binding type and turns them into events or
 * display text. Down, Up and Pressed share a private read that picks the engine query by input
 * type and edge, while FloatValue gives any binding as a number. The input service is passed in on
 * each call and not kept; null reads as not pressed, not released and zero.
 */
#include "game/space/framework/input/custom_input.h"

#include <cctype>

namespace game::zeltra {

namespace {

constexpr float kAxisPressedBeyond = 0.5f;

}  // namespace

// The third argument's type picks the input type: a key here, a button number or an axis name in
// the constructors below.
CustomInput::CustomInput(std::string inGroup, std::string inAction, engine::Key inKey)
    : group(std::move(inGroup)), action(std::move(inAction)), inputType(CustomInputType::Key), key(inKey) {}

CustomInput::CustomInput(std::string inGroup, std::string inAction, int inMouseButton)
    : group(std::move(inGroup)),
      action(std::move(inAction)),
      inputType(CustomInputType::MouseButton),
      mouseButton(inMouseButton) {}

CustomInput::CustomInput(std::string inGroup, std::string inAction, std::string inAxis)
    : group(std::move(inGroup)),
      action(std::move(inAction)),
      inputType(CustomInputType::Axis),
      axis(std::move(inAxis)) {}

bool CustomInput::Down(const engine::Input* input) const {
  return input != nullptr && read(*input, Edge::Down);
}

bool CustomInput::Up(const engine::Input* input) const {
  return input != nullptr && read(*input, Edge::Up);
}

bool CustomInput::Pressed(const engine::Input* input) const {
  return input != nullptr && read(*input, Edge::Held);
}

bool CustomInput::read(const engine::Input& input, Edge edge) const {
  switch (inputType) {
    case CustomInputType::Key:
      return edge == Edge::Down ? input.keyDown(key)
             : edge == Edge::Up ? input.keyUp(key)
                                : input.keyHeld(key);
    case CustomInputType::MouseButton:
      return edge == Edge::Down ? input.worldPointerDown(mouseButton)
             : edge == Edge::Up ? input.worldPointerUp(mouseButton)
                                : input.worldPointerHeld(mouseButton);
    case CustomInputType::Axis: {
      // getAxisRaw is not consulted here; it matters to FloatValue alone.
      const float value = input.axis(axis);
      return edge == Edge::Up ? value < kAxisPressedBeyond : value > kAxisPressedBeyond;
    }
  }
  return false;
}

float CustomInput::FloatValue(const engine::Input* input) const {
  if (input == nullptr) return 0.0f;
  switch (inputType) {
    case CustomInputType::Key:
      return input->keyHeld(key) ? 1.0f : 0.0f;
    case CustomInputType::MouseButton:
      return input->worldPointerHeld(mouseButton) ? 1.0f : 0.0f;
    case CustomInputType::Axis:
      return getAxisRaw ? input->axisRaw(axis) : input->axis(axis);
  }
  return 0.0f;
}

std::string CustomInput::GetInputAsString() const {
  switch (inputType) {
    case CustomInputType::Key:
      return AddSpacesBeforeCapitals(engine::keyName(key));
    case CustomInputType::MouseButton:
      return "Mouse " + std::to_string(mouseButton);
    case CustomInputType::Axis:
      break;
  }
  return axis + " Axis";
}

std::string CustomInput::AddSpacesBeforeCapitals(std::string_view text) {
  std::string spaced;
  // Room for the worst case, a space before nearly every character.
  spaced.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first character gets no space and each later capital does, so "LeftShift" becomes "Left
    // Shift" and "ABC" becomes "A B C". The cast is needed because isupper is undefined for
    // negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(text[i]))) spaced.push_back(' ');
    spaced.push_back(text[i]);
  }
  return spaced;
}

void CustomInputEventItem::ProcessEvents(const engine::Input* input) {
  if (customInput.inputType == CustomInputType::Axis) {
    // Raised on every call, with 0 when the axis rests or there is no input service, so listeners
    // also learn of the return to rest.
    onInputAxis.raise(customInput.FloatValue(input));
    return;
  }
  if (customInput.Down(input)) onInputDown.raise();
  if (customInput.Up(input)) onInputUp.raise();
}

}  // namespace game::zeltra
