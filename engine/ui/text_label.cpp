/*
 * Builds the label's base style with bold and italic off, leaving those to the tags.
 */
#include "engine/ui/text_label.h"

namespace engine {

std::vector<TextRun> TextLabel::runs() const {
  const TextStyle base{color, false, false, static_cast<float>(fontSize), monospace};
  if (richText) return parseRichText(text, base);
  if (text.empty()) return {};
  return {TextRun{text, base}};
}

}  // namespace engine
