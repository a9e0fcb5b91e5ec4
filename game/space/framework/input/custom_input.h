#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "game/shared/event.h"

namespace game::zeltra {

enum class CustomInputType { Key = 0, MouseButton = 1, Axis = 2 };

// One binding of the framework's controls: a key, a mouse button or a named axis, with the group and the
// action name the controls menu lists it under. Queries read the engine's input service; without one,
// nothing is ever pressed.
class CustomInput {
 public:
  std::string group;
  std::string action;
  CustomInputType inputType = CustomInputType::Key;
  engine::Key key = engine::Key::None;
  int mouseButton = 0;
  bool getAxisRaw = false;  // FloatValue reads the axis unsmoothed
  std::string axis;

  CustomInput() = default;
  CustomInput(std::string group, std::string action, engine::Key key);
  CustomInput(std::string group, std::string action, int mouseButton);
  CustomInput(std::string group, std::string action, std::string axis);
  virtual ~CustomInput() = default;

  // On an axis, Down and Pressed mean "beyond 0.5" and Up means "below 0.5", on every such frame.
  virtual bool Down(const engine::Input* input) const;
  virtual bool Up(const engine::Input* input) const;
  virtual bool Pressed(const engine::Input* input) const;
  // 1 or 0 for a key or button; the axis value otherwise.
  virtual float FloatValue(const engine::Input* input) const;

  // What menus and prompts show: "Left Shift", "Mouse 0", "Mouse X Axis".
  std::string GetInputAsString() const;
  static std::string AddSpacesBeforeCapitals(std::string_view text);

 private:
  enum class Edge { Down, Up, Held };
  bool read(const engine::Input& input, Edge edge) const;
};

// A binding with notifications: CustomInputGeneric raises them from its bindings every frame.
class CustomInputEventItem {
 public:
  CustomInput customInput;
  Event<> onInputDown;
  Event<> onInputUp;
  Event<float> onInputAxis;

  virtual ~CustomInputEventItem() = default;
  // An axis reports its value; a key or button its down and up edges, down first.
  virtual void ProcessEvents(const engine::Input* input);
};

// A component that holds bindings in fields of its own lists them here, in the order they are declared,
// so that the controls menu can show them. Bindings kept inside lists are not listed.
class BindingSource {
 public:
  virtual ~BindingSource() = default;
  virtual void ListBindings(std::vector<const CustomInput*>& bindings) const = 0;
};

}  // namespace game::zeltra
