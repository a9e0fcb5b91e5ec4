#include "game/space/level/space_velmor_gate.h"

namespace game {

void SpaceVelmorGate::MakeInvisible() {}

void SpaceVelmorGate::DisableInvisible() {}

}  // namespace game
