#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Linear 0..1 channels, alpha last.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case), or a colour name of the rich-text tags ("red",
// "white", ...); nothing for anything else.
std::optional<Color> parseColor(std::string_view text);

}  // namespace engine
