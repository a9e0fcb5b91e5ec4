#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys and the pointer's buttons by code. The pointer buttons are keys too, so that a named
// button ("Fire") can be bound to the primary pointer button and a key alike.
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  KeypadEnter,
  Pointer0,
  Pointer1,
  Pointer2,
  LeftBracket,
  RightBracket,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// One word per key ("A", "7", "Space", "LeftShift", "Pointer0"): the name shown to the player and the one
// scenario scripts use.
std::string_view keyName(Key key);
// Case-insensitive; nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
// The pointer button 0, 1 or 2 as a key; Key::None for any other index.
Key pointerButtonKey(int button);

}  // namespace engine
