#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A line or block of text on a UI element. The text is kept exactly as set, spaces and line breaks
// included; rich-text tags are read only when it is drawn (runs()).
class TextLabel final : public ComponentOf<TextLabel> {
 public:
  std::string text;
  int fontSize = 14;
  Color color = kBlack;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;
  bool monospace = false;  // drawn in the monospaced face: one column a character, spaces included
  // A line wider than the label breaks at its spaces onto the next, each word kept whole; otherwise a
  // line runs on past the label's edge (its breaks are only those in the text).
  bool wrap = false;
  bool pointerTarget = false;  // whether the label stops the pointer reaching what lies under it

  void setText(std::string value) { text = std::move(value); }
  // The styled runs to draw: the tags read when richText is on, else the text as one run.
  std::vector<TextRun> runs() const;
};

}  // namespace engine
