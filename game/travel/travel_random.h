#pragma once

namespace game {

// The travel pieces' dice: a uniform integer in [min, maxExclusive), as the trips draw their clip and
// their random destination with (1, 7).
int randomInt(int min, int maxExclusive);

}  // namespace game
