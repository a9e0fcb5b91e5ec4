/*
 * Runs a per-frame cycle on one damageable: cloak drain, or else delayed restoration and refill.
 * The damage and destruction events only stamp the time, and onFrame and Recharge compare those
 * stamps with the clock. While the ship is cloaked, the frame ends after the drain, so neither
 * restoring nor refilling happens.
 */
#include "game/space/framework/damage/health_recharger.h"

#include "engine/core/time.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/world/level_seam.h"

namespace game::zeltra {

void HealthRecharger::onCreate() {
  damageable = ownComponent(damageable, object());
  Damageable* d = damageable.get();
  if (d == nullptr) return;
  d->onDamaged.subscribe(*this,
                         [this](float, engine::Vec3, engine::Handle<HealthModifierType>,
                                engine::Handle<engine::SceneObject>) { lastDamageTime = time().now(); });
  d->onDestroyed.subscribe(*this, [this] { destroyedTime = time().now(); });
}

void HealthRecharger::onStart() {
  repeatLevelStartStep(*this, own);
}

void HealthRecharger::onFrame() {
  Damageable* d = damageable.get();
  if (d == nullptr) return;
  const LevelSeam* level = engine().system<LevelSeam>();
  if (level != nullptr && level->cloakEnergyLeft) level->cloakEnergyLeft(d->CurrentHealth() > 0.0f);
  if (levelShipCloaked(*this)) {
    d->SetHealth(d->CurrentHealth() - kCloakDrain * time().deltaTime);
    // Draining counts as a hit, so refilling waits the full damageRechargePause after the cloak
    // drops.
    lastDamageTime = time().now();
    if (d->CurrentHealth() <= 0.0f && level->cloakEnergySpent) level->cloakEnergySpent();
    return;
  }
  if (restoreAfterDestroyed && d->Destroyed() && time().now() - destroyedTime > restoreDelay) {
    d->Restore(restoreFullHealthImmediately);
  }
  Recharge();
}

void HealthRecharger::Recharge() {
  Damageable* d = damageable.get();
  if (d == nullptr || d->Destroyed()) return;
  // With the default pause of 2, a hit at 10 s holds refilling back until 12 s.
  if (time().now() - lastDamageTime < damageRechargePause) return;
  d->SetHealth(d->CurrentHealth() + healthRechargeRate * time().deltaTime);
}

}  // namespace game::zeltra
