/*
 * Fires single shots while the soldier's attack flag is up. A shot lowers readyToShoot and a
 * delayed call raises it again, so the frame step fires at most once per interval, and only with
 * rounds left and no reload running.
 */
#include "game/enemies/ground/enemy_gun.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_movement_mark.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void EnemyGun::onStart() {
  bulletsLeft = magazineSize;
  readyToShoot = true;
}

void EnemyGun::onFrame() {
  shooting = enemy->isAttacking;
  if (shooting && readyToShoot && bulletsLeft > 0 && !reloading) Shoot();
}

void EnemyGun::Shoot() {
  readyToShoot = false;
  // Cleared first, so that without a physics world no earlier hit is taken for this shot's.
  rayHit.reset();
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    const engine::Ray ray{object().position(), normalizedOrZero(enemy->object().forward())};
    rayHit = physics->raycast(ray, range, {.mask = whatIsPlayer});
  }
  if (rayHit) {
    engine::SceneObject* hit = rayHit->object();
    if (hit != nullptr && hit->getComponent<PlayerMovementMark>() != nullptr) log().info(hit->name());
  }
  bulletsLeft -= 1;
  if (const engine::SceneObject* muzzle = attackPos.get())
    spawnCopy(scene(), muzzleFlash, muzzle->position());
  callLater("ShotReset", timeBetweenShooting, [this] { readyToShoot = true; });
}

void EnemyGun::Reload() {
  reloading = true;
  // The magazine is refilled only when the delay ends; until then the reloading flag holds fire.
  callLater("ReloadingFinished", reloadTime, [this] {
    bulletsLeft = magazineSize;
    reloading = false;
  });
}

}  // namespace game
