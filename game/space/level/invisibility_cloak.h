#pragma once

#include "game/extras/tint_cloak.h"

namespace game {

// The player's ship's cloak in the space level. While it is on, the framework's gimbals hold still and
// the health rechargers drain the cloak's energy; at 0 energy they ask for it to go off. Like the rest
// of the gate's family it repeats the gate's creation step when it is created.
class Invisibility_Cloak : public engine::ComponentOf<Invisibility_Cloak, TintCloak> {
 public:
  Invisibility_Cloak() : engine::ComponentOf<Invisibility_Cloak, TintCloak>(World::Space) {}

  void onCreate() override;
};

}  // namespace game
