/*
 * Runs the space gate's shared creation step when it is created.
 */
#include "game/space/level/disable_collider_space.h"

#include "game/space/level/space_velmor_gate.h"

namespace game {

void DisableColliderSpace::onCreate() {
  SpaceVelmorGate::createGate(*this);
}

}  // namespace game
