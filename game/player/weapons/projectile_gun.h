#pragma once

#include "engine/physics/rigidbody.h"
#include "game/player/weapons/burst_gun.h"

namespace game {

inline constexpr float kAimFallbackDistance = 75.0f;  // where a shot into the open sky aims

// A gun that fires its bullet template from the muzzle toward the point under the screen centre and
// kicks the player back once per burst.
class ProjectileBurstGun : public BurstGun {
 public:
  engine::Handle<engine::SceneObject> bullet;
  float shootForce = 0.0f;
  float upwardForce = 0.0f;
  engine::Handle<engine::Rigidbody> playerRb;
  float recoilForce = 0.0f;

 protected:
  ProjectileBurstGun() = default;
  ProjectileBurstGun(const ProjectileBurstGun&) = default;
  void fireShot() override;
  void onBurstStarted() override;
  // The tutorial gun spreads in x and y only and leaves its projectile inert.
  virtual bool spreadsInDepth() const = 0;
  virtual bool activatesProjectile() const = 0;

 private:
  engine::Vec3 lastDirection_{0.0f};
};

class ProjectileGun : public engine::ComponentOf<ProjectileGun, ProjectileBurstGun> {
 public:
  bool shootingEnabled = true;  // off while the gun settings screen is open

  const BurstGunPolicy& policy() const override;

  void SetShootForce(float v) { shootForce = v; }
  void SetUpwardForce(float v) { upwardForce = v; }
  void SetFireRate(float v) { timeBetweenShooting = 2.0f / v; }
  void SetSpread(float v) { spread = v; }
  void SetMagazinSize(float v);
  void SetBulletsPerTap(float v);

 protected:
  bool canShoot() const override { return shootingEnabled; }
  bool spreadsInDepth() const override { return true; }
  bool activatesProjectile() const override { return true; }
};

class ProjectileGunTutorial : public engine::ComponentOf<ProjectileGunTutorial, ProjectileBurstGun> {
 public:
  const BurstGunPolicy& policy() const override;

 protected:
  bool spreadsInDepth() const override { return false; }
  bool activatesProjectile() const override { return false; }
};

}  // namespace game
