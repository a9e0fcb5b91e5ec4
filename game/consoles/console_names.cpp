/*
 * Builds the numbered button, sprite, ring symbol, chevron and material names in one pass and
 * keeps them for the rest of the program. Glyphs and materials are numbered from 1, which leaves
 * their entry 0 unfilled, while chevron pairs start at 0.
 */
#include "game/consoles/console_names.h"

#include <fmt/format.h>

namespace game::console_names {

namespace {
Numbered build() {
  Numbered n;
  for (int g = 1; g <= kConsoleGlyphs; ++g) {
    n.glyphButton[g] = fmt::format("{}{}", kGlyphButtonPrefix, g);
    // Lit and unlit differ only in the width of the number: "glyphe-007" and "glyphe-07".
    n.litSprite[g] = fmt::format("Images/SymbolesVelmor/glyphe-{:03}", g);
    n.unlitSprite[g] = fmt::format("Images/SymbolesVelmor/glyphe-{:02}", g);
    n.ringSymbol[g] = fmt::format("Yem-Glyph_symbols.{:03}", g);
  }
  for (int k = 0; k < kChevronLightPairs; ++k) {
    // Pair 0 has no digit after its names.
    const std::string digit = k == 0 ? "" : std::to_string(k);
    n.chevron[k][0] = "Yem-Chevron-DUPLI|Yem-Outer_chevron_1-LIGHT|Dupli|" + digit;
    n.chevron[k][1] = "Yem-Chevron-DUPLI|Yem-Outer_chevron_2-LIGHT|Dupli|" + digit;
  }
  // Opening numbers have no padding, unlike the other two sets: 3 gives "VelmorOpening3" but
  // "HorizonVelmor03".
  for (int m = 1; m <= kOpeningMaterials; ++m)
    n.opening[m] = fmt::format("Materials\\OpeningVelmor\\VelmorOpening{}", m);
  for (int m = 1; m <= kRippleMaterials; ++m)
    n.ripple[m] = fmt::format("Materials\\HorizonVelmor\\HorizonVelmor{:02}", m);
  for (int m = 1; m <= kClosingMaterials; ++m)
    n.closing[m] = fmt::format("Materials\\ClosingVelmor\\ClosingVelmor{:02}", m);
  return n;
}
}  // namespace

// The table is built on the first call, and later calls return the same object, so references to
// it stay valid.
const Numbered& numbered() {
  static const Numbered names = build();
  return names;
}

}  // namespace game::console_names
