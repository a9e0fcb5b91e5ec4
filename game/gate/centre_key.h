#pragma once

#include <string_view>

#include "game/gate/first_style_world.h"

namespace game {

enum class CentreKeyOutcome { Accept, Fail, Nothing };

// The address rules of a centre-key press, by difficulty. A world's own address fails in every
// difficulty (otherwise a dial of it in Medium or Hard leaves the console stuck). A full dial under a
// difficulty that is none of the three names does nothing; callers read the stored difficulty with the
// default "Easy", so only a damaged value gets there.
CentreKeyOutcome centreKeyOutcome(std::string_view difficulty, int adressCount, std::string_view totalAdress,
                                  const FirstStyleWorld& world);

}  // namespace game
