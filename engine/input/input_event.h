#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// What a device reports, in the layer's units: positions in pixels from the bottom-left corner (y up).
// A desktop window flips its y before queueing.
struct PointerMoved {
  Vec2 position{0.0f};
};
struct PointerButtonChanged {
  int button = 0;  // 0 primary, 1 secondary, 2 middle
  bool down = false;
};
struct TouchChanged {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Cancelled
  Vec2 position{0.0f};
};
struct KeyChanged {
  Key key = Key::None;
  bool down = false;
};
// A named button or axis driven directly (a gamepad, a script), beside the keys bound to it.
struct ButtonChanged {
  std::string name;
  bool down = false;
};
struct AxisChanged {
  std::string name;
  float value = 0.0f;  // held until the next change
};
struct ScreenResized {
  Vec2 size{0.0f};
};

using InputEvent = std::variant<PointerMoved, PointerButtonChanged, TouchChanged, KeyChanged, ButtonChanged,
                                AxisChanged, ScreenResized>;

// Feeds the Input service. Events are queued by the source as they come and handed over, in order, at
// the start of the next frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends everything queued since the last call.
  virtual void drain(std::vector<InputEvent>& into) = 0;
};

}  // namespace engine
