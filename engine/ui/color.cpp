/*
 * Turns colour text into four float channels: a leading '#' selects hex parsing, and other text is
 * looked up in a fixed table of names. Bytes map linearly onto 0..1, and text that fits neither
 * form gives nothing.
 */
#include "engine/ui/color.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr float channel(unsigned value) {
  return static_cast<float>(value) / 255.0f;
}

constexpr Color rgb(unsigned r, unsigned g, unsigned b) {
  return Color{channel(r), channel(g), channel(b), 1.0f};
}

constexpr std::array<std::pair<std::string_view, Color>, 17> kNamedColors = {{
    {"aqua", rgb(0, 255, 255)},
    {"black", rgb(0, 0, 0)},
    {"blue", rgb(0, 0, 255)},
    {"brown", rgb(165, 42, 42)},
    {"cyan", rgb(0, 255, 255)},
    {"darkblue", rgb(0, 0, 160)},
    {"green", rgb(0, 128, 0)},
    {"grey", rgb(128, 128, 128)},
    {"lightblue", rgb(173, 216, 230)},
    {"lime", rgb(0, 255, 0)},
    {"magenta", rgb(255, 0, 255)},
    {"orange", rgb(255, 165, 0)},
    {"purple", rgb(128, 0, 128)},
    {"red", rgb(255, 0, 0)},
    {"silver", rgb(192, 192, 192)},
    {"white", rgb(255, 255, 255)},
    {"yellow", rgb(255, 255, 0)},
}};

std::optional<unsigned> hexByte(std::string_view two) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // Parsing stops at the first character that is not a hex digit, so the end check is what refuses
  // "1g".
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    std::array<float, 4> channels = {1.0f, 1.0f, 1.0f, 1.0f};
    // The length check above leaves three or four whole pairs. "#FF000080" gives 1, 0, 0 and
    // 128/255, about 0.5; with three pairs the alpha keeps its initial 1.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
      auto byte = hexByte(text.substr(1 + 2 * i, 2));
      if (!byte) return std::nullopt;
      channels[i] = channel(*byte);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  // The table holds one spelling only, and the search is exact and case-sensitive.
  if (text == "gray") text = "grey";
  for (const auto& [name, color] : kNamedColors) {
    if (name == text) return color;
  }
  return std::nullopt;
}

}  // namespace engine
