#pragma once

#include "game/extras/tint_cloak.h"

namespace game {

// The home world's cloak. `cloakChange` is cleared by every request and set again by one that cloaks.
class Invisibility_CloakEgypte : public engine::ComponentOf<Invisibility_CloakEgypte, TintCloak> {
 public:
  Invisibility_CloakEgypte() : engine::ComponentOf<Invisibility_CloakEgypte, TintCloak>(World::HomeWorld) {}

  bool cloakChange = true;

 protected:
  void onToggle(bool cloaking) override { cloakChange = cloaking; }
};

}  // namespace game
