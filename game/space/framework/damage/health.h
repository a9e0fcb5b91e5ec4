#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/modules/module_manager.h"

namespace game::zeltra {

// A vehicle's health: its damageables, and its body's collisions handed to every damage receiver of the
// vehicle (each takes the ones on its own colliders).
class Health : public engine::ComponentOf<Health, ModuleManager> {
 public:
  std::vector<engine::Handle<Damageable>> damageables;
  bool handleCollisionEvents = true;
  bool overrideDamageableDefaultSettings = false;
  bool defaultIsDamageable = true;
  bool defaultIsHealable = true;
  Event<const engine::Collision&> onCollisionEnter;

  const std::vector<engine::Handle<Damageable>>& Damageables() const { return damageables; }

  void onCreate() override;
  void onContactEnter(const engine::Collision& collision) override;
};

}  // namespace game::zeltra
