#pragma once

#include "engine/scene/component.h"

namespace game {

// On a round of the player's guns, tagged "Bullet". The round ends where the sweep along its flight
// meets a collider, before a physics step could bring it into contact: it carries no collider of its
// own, so that it pushes nothing and costs no hull a collision. A mothership it strikes still hears the
// bullet as a contact.
class BulletContact : public engine::ComponentOf<BulletContact> {
 public:
  void onCreate() override;
};

}  // namespace game
