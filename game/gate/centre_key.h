#pragma once

#include <string_view>

#include "game/gate/gate_row.h"

namespace game {

enum class CentreKeyOutcome { Accept, Fail, Nothing };

// The address rules of a centre-key press, by difficulty. Fewer than seven glyphs always fail. Easy
// refuses the world's own address and takes any other; Medium takes any address ending with the point
// of origin 20; Hard only the addresses of the row's list. Under Medium and Hard the own address fails
// too where the row says so (otherwise a dial of it leaves the console stuck until a reset from
// elsewhere). A full dial under a difficulty that is none of the three names does nothing; callers read
// the stored difficulty with the default "Easy", so only a damaged value gets there.
CentreKeyOutcome centreKeyOutcome(std::string_view difficulty, int adressCount, std::string_view totalAdress,
                                  const GateRow& row);

}  // namespace game
