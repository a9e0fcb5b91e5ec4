#pragma once

#include "game/travel/disable_collider.h"

namespace game {

// The space horizon's collider: on while the gate opens or is open, or for good once the player's ship
// has gone through it in this run, and never while the travel clip plays. Its creation step is the
// gate's.
class DisableColliderSpace : public HorizonColliderOf<DisableColliderSpace, World::Space> {
 public:
  void onCreate() override;
};

}  // namespace game
