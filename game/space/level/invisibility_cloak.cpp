/*
 * Runs the space gate's shared creation step when it is created.
 */
#include "game/space/level/invisibility_cloak.h"

#include "game/space/level/space_velmor_gate.h"

namespace game {

void Invisibility_Cloak::onCreate() {
  SpaceVelmorGate::createGate(*this);
}

}  // namespace game
