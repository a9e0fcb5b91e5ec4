#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/world/level_instance.h"

namespace game::zeltra {

// Refills a damageable (a shield, say) once it has gone a while without a hit, and can bring a destroyed
// one back after a delay. Its damageable is also the ship cloak's energy: it tells the level whether any
// is left, and while the ship is cloaked it drains it instead of refilling it, telling the level once it
// is spent. It repeats the level's start step when it starts (all through the level's seam).
class HealthRecharger : public engine::ComponentOf<HealthRecharger> {
 public:
  static constexpr float kCloakDrain = 30.0f;  // energy a second while cloaked

  engine::Handle<Damageable> damageable;
  float healthRechargeRate = 10.0f;  // health per second
  float damageRechargePause = 2.0f;  // seconds after the last hit before refilling starts
  float lastDamageTime = 0.0f;
  bool restoreAfterDestroyed = false;
  bool restoreFullHealthImmediately = true;
  float restoreDelay = 5.0f;  // seconds
  float destroyedTime = 0.0f;

  LevelInstance own;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  virtual void Recharge();
};

}  // namespace game::zeltra
