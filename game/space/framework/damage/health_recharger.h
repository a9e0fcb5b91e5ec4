#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/damage/damageable.h"

namespace game::zeltra {

// Refills a damageable (a shield, say) once it has gone a while without a hit, and can bring a destroyed
// one back after a delay.
class HealthRecharger : public engine::ComponentOf<HealthRecharger> {
 public:
  engine::Handle<Damageable> damageable;
  float healthRechargeRate = 10.0f;  // health per second
  float damageRechargePause = 2.0f;  // seconds after the last hit before refilling starts
  float lastDamageTime = 0.0f;
  bool restoreAfterDestroyed = false;
  bool restoreFullHealthImmediately = true;
  float restoreDelay = 5.0f;  // seconds
  float destroyedTime = 0.0f;

  void onCreate() override;
  void onFrame() override;
  virtual void Recharge();
};

}  // namespace game::zeltra
