/*
 * Builds the numbered names and paths in one pass, on the first call to numbered(), and hands out
 * the same table from then on.
 */
#include "game/space/level/space_gate_names.h"

#include <fmt/format.h>

namespace game::space_gate_names {

namespace {
// Pair 0's names end without a number; pairs 1 to 8 end with theirs.
constexpr std::array<std::string_view, 2> kChevronStems = {
    "Yem-Chevron-DUPLI|Yem-Outer_chevron_1-LIGHT|Dupli|",
    "Yem-Chevron-DUPLI|Yem-Outer_chevron_2-LIGHT|Dupli|"};

Numbered make() {
  Numbered n;
  for (int k = 0; k < kChevronPairs; ++k) {
    for (std::size_t j = 0; j < kChevronStems.size(); ++j) {
      n.chevron[k][j] = k == 0 ? std::string(kChevronStems[j]) : fmt::format("{}{}", kChevronStems[j], k);
    }
  }
  // Opening and closing numbers are padded to three digits, so frame 7 ends in "Opening007".
  for (int k = 0; k < SpaceLevelExtras::kOpeningFrames; ++k)
    n.opening[k] = fmt::format("Materials\\Opening\\Opening{:03}", k);
  for (int k = 0; k < SpaceLevelExtras::kClosingFrames; ++k)
    n.closing[k] = fmt::format("Materials\\Closing\\Closing{:03}", k);
  // Horizon numbers start at 1 and aren't padded: frame 7 ends in "Horizon7".
  for (int k = 1; k <= SpaceLevelExtras::kHorizonFrames; ++k)
    n.horizon[k] = fmt::format("Materials\\Horizon\\Horizon{}", k);
  return n;
}
}  // namespace

const Numbered& numbered() {
  // The returned reference stays valid until the program exits.
  static const Numbered names = make();
  return names;
}

}  // namespace game::space_gate_names
