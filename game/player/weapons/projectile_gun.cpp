/*
 * Fires physical bullets from the muzzle at whatever lies under the middle of the screen. A camera
 * ray picks the target, the path is then recomputed from the muzzle with spread, and the spawned
 * copy is turned, pushed and, for ProjectileGun, activated. The final direction is kept as shared
 * state, so that the recoil can push the player the opposite way.
 */
#include "game/player/weapons/projectile_gun.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/player/weapons/custom_projectiles.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

constexpr BurstGunPolicy kProjectileGunPolicy{
    false, true, false, false, true, "ShotReset", "ReloadingFinished"};
constexpr BurstGunPolicy kTutorialGunPolicy{true, true, true, true, true, "ResetShot", "ReloadFinished"};
constexpr engine::Vec2 kViewCentre{0.5f, 0.5f};

}  // namespace

const BurstGunPolicy& ProjectileGun::policy() const {
  return kProjectileGunPolicy;
}
const BurstGunPolicy& ProjectileGunTutorial::policy() const {
  return kTutorialGunPolicy;
}

void ProjectileGun::SetMagazinSize(float v) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  magazineSize = roundHalfEven(v);
}
void ProjectileGun::SetBulletsPerTap(float v) {
  bulletsPerTap = roundHalfEven(v);
}

void ProjectileBurstGun::fireShot() {
  const engine::Ray aim = fpsCam->viewportPointToRay(kViewCentre);
  // Starts with a point 75 units along the ray, which stays the target when nothing is hit or
  // there is no physics world.
  engine::Vec3 target = aim.at(kAimFallbackDistance);
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    if (auto hit = physics->raycast(aim, engine::kUnlimited, {.mask = engine::kAllLayers}))
      target = hit->point;
  }
  const float x = engine().random().range(-spread, spread);
  const float y = engine().random().range(-spread, spread);
  const float z = spreadsInDepth() ? engine().random().range(-spread, spread) : 0.0f;
  const engine::Vec3 muzzle = attackPoint->position();
  // Spread is added before normalizing, so it is a distance at the target rather than an angle: an
  // offset of 1 turns the shot about 5.7 degrees at 10 units but under 1 degree at 75.
  const engine::Vec3 direction = normalizedOrZero(target - muzzle + engine::Vec3(x, y, z));
  lastDirection_ = direction;

  if (engine::SceneObject* shot = spawnCopy(scene(), bullet, muzzle)) {
    shot->setRotation(engine::lookRotation(normalizedOrZero(direction), engine::kUp, shot->rotation()));
    if (auto* body = shot->getComponent<engine::Rigidbody>()) {
      // Two separate impulses: one along the shot, one along the camera's up for an arc. As
      // impulses, they move a heavier bullet more slowly.
      body->addForce(direction * shootForce, engine::ForceMode::Impulse);
      body->addForce(fpsCam->object().up() * upwardForce, engine::ForceMode::Impulse);
    }
    if (activatesProjectile()) {
      // Comes after the rotation and the pushes, so the projectile's options start from a complete
      // launch.
      if (auto* projectile = shot->getComponent<CustomProjectiles>()) projectile->activated = true;
    }
  }
  spawnCopy(scene(), muzzleFlash, muzzle);
}

void ProjectileBurstGun::onBurstStarted() {
  // Uses the direction stored by the latest fireShot, spread included. Before any shot it is zero,
  // and so is the push.
  playerRb->addForce(-lastDirection_ * recoilForce, engine::ForceMode::Impulse);
}

}  // namespace game
