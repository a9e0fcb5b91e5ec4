/*
 * Converts between key codes, their names and pointer button indices. Both name lookups share one
 * table indexed by the enum's value, so a name from keyName for a real key leads back to it
 * through keyFromName.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// The order must match Key exactly. A missing entry would still compile: later names would shift
// and the last would be empty.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Delete",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "KeypadEnter",
    "Pointer0",
    "Pointer1",
    "Pointer2",
    "LeftBracket",
    "RightBracket",
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view keyName(Key key) {
  const int index = static_cast<int>(key);
  // Key::Count and other out-of-range values read as "None".
  return index >= 0 && index < kKeyCount ? kKeyNames[static_cast<std::size_t>(index)] : kKeyNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
  // Starts at 1, so "None" counts as an unknown name.
  for (int i = 1; i < kKeyCount; ++i) {
    if (sameIgnoringCase(kKeyNames[static_cast<std::size_t>(i)], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

Key pointerButtonKey(int button) {
  switch (button) {
    case 0:
      return Key::Pointer0;
    case 1:
      return Key::Pointer1;
    case 2:
      return Key::Pointer2;
    default:
      return Key::None;
  }
}

}  // namespace engine
