#pragma once

#include "game/core/world_table.h"
#include "game/gate/gate_row.h"

namespace game {

// The row of a gate world (cave, desert, forest, hunt or lava); any other world gets the forest's.
const GateRow& planetGateRow(World world);

}  // namespace game
