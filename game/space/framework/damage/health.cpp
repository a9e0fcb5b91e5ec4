/*
 * Scans the object's hierarchy once, at creation, to list its damageables and to subscribe each
 * damage receiver to onCollisionEnter, through which onContactEnter then passes the body's
 * contacts.
 */
#include "game/space/framework/damage/health.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/damage/damage_receiver.h"

namespace game::zeltra {

void Health::onCreate() {
  ModuleManager::onCreate();
  for (DamageReceiver* receiver : object().getComponentsInChildren<DamageReceiver>()) {
    const engine::Handle<DamageReceiver> r(receiver);
    onCollisionEnter.subscribe(*receiver,
                               [r](const engine::Collision& collision) { r->HandleCollision(collision); });
  }
  damageables.clear();
  for (Damageable* d : object().getComponentsInChildren<Damageable>()) {
    damageables.emplace_back(d);
    // With the override on, the two defaults replace whatever damageable and healable settings
    // each damageable had.
    if (overrideDamageableDefaultSettings) {
      d->SetDamageable(defaultIsDamageable);
      d->SetHealable(defaultIsHealable);
    }
  }
}

void Health::onContactEnter(const engine::Collision& collision) {
  if (handleCollisionEvents) onCollisionEnter.raise(collision);
}

}  // namespace game::zeltra
