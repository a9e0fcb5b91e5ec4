/*
 * Carries out one instant shot for the guns that share this base. The camera's forward vector is
 * tilted by a random spread, one ray finds the hit, and that result then drives the damage and the
 * bullet hole. Gun and GunSystem differ here by their policy table and by whether the shake starts
 * before or after the effects.
 */
#include "game/player/weapons/hitscan_gun.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

// The values bind by position to the fields of BurstGunPolicy, so swapping two flags still
// compiles but changes how the gun behaves.
constexpr BurstGunPolicy kGunPolicy{false, true, false, false, false, "ShotReset", "ReloadingFinished"};
constexpr BurstGunPolicy kGunSystemPolicy{true, false, false, false, true, "ResetShot", "ReloadFinished"};
constexpr engine::Vec3 kBulletHoleTurn{0.0f, 180.0f, 0.0f};

}  // namespace

const BurstGunPolicy& Gun::policy() const {
  return kGunPolicy;
}
const BurstGunPolicy& GunSystem::policy() const {
  return kGunSystemPolicy;
}

void HitscanGun::fireShot() {
  const float x = engine().random().range(-spread, spread);
  const float y = engine().random().range(-spread, spread);
  const engine::SceneObject& cam = fpsCam->object();
  // Cleared first because the member outlives the shot: without a physics world, the previous hit
  // would otherwise deal damage and leave a hole again.
  rayHit.reset();
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    // The offset is added to a unit vector, so spread acts as a slope: forward (0, 0, 1) with x =
    // 0.1 leans about 5.7 degrees.
    const engine::Ray ray{cam.position(), normalizedOrZero(cam.forward() + engine::Vec3(x, y, 0.0f))};
    rayHit = physics->raycast(ray, range, {.mask = whatIsEnemy});
  }
  if (rayHit) {
    if (engine::Collider* hit = rayHit->colliderPtr()) {
      log().info(hit->object().name());
      // Damage needs both the tag and a ShootingAi on the collider's own object; a hit lacking
      // either still leaves a hole.
      if (hit->object().hasTag(kEnemyTag)) {
        if (auto* soldier = hit->object().getComponent<ShootingAi>()) soldier->TakeDamage(damage);
      }
    }
  }
  if (shakesBeforeHole()) shake();
  // A miss leaves no hole: there is no surface to put it on.
  if (rayHit) spawnCopy(scene(), bulletHoleGraphic, rayHit->point, engine::quatFromEuler(kBulletHoleTurn));
  if (const engine::SceneObject* muzzle = attackPoint.get())
    spawnCopy(scene(), muzzleFlash, muzzle->position());
  if (!shakesBeforeHole()) shake();
}

void HitscanGun::shake() {
  camShake->startRoutine(camShake->Shake(camShakeDuration, camShakeMagnitude));
}

}  // namespace game
