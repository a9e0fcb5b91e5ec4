#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/color.h"

namespace engine {

struct TextStyle {
  Color color = kBlack;
  bool bold = false;
  bool italic = false;
  float size = 14.0f;
  bool monospace = false;  // every character as wide as the next, so texts line up in columns
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs of one style each. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>,
// <b>, <i>, <size=N>, each closed by its </name>, nested to any depth. A tag that is not one of these,
// has a bad value, is never closed or closes nothing stays in the text as written. An empty text gives
// no runs.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

// The text as it reads once drawn: the runs joined.
std::string visibleText(const std::vector<TextRun>& runs);

}  // namespace engine
