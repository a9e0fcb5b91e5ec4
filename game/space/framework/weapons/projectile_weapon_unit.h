#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/weapons/projectile.h"
#include "game/space/framework/weapons/weapon_unit.h"

namespace game::zeltra {

// Launches a copy of its projectile template from its spawn point, exactly along the point's nose (no
// spread): the shot's own speed and flight do the rest. Its speed, range and damage are the template's.
class ProjectileWeaponUnit : public engine::ComponentOf<ProjectileWeaponUnit, WeaponUnit>,
                             public IRootTransformUser {
 public:
  engine::Handle<engine::SceneObject> spawnPoint;  // none: the unit's own placement
  engine::Handle<Projectile> projectileTemplate;
  bool usePoolManager = false;
  bool addLauncherVelocityToProjectile = false;
  Event<Projectile&> onProjectileLaunched;
  engine::Handle<engine::SceneObject> rootTransform;
  engine::Handle<engine::Rigidbody> rBody;

  const engine::Handle<Projectile>& ProjectileTemplate() const { return projectileTemplate; }
  void SetProjectileTemplate(engine::Handle<Projectile> projectile) {
    projectileTemplate = std::move(projectile);
  }
  // The launching vehicle's root; its body's velocity is what a shot may take along.
  void SetRootTransform(engine::Handle<engine::SceneObject> root) override;

  void onCreate() override;
  void onStart() override;
  void TriggerOnce() override;
  float Damage(const engine::Handle<HealthType>& healthType) const override;
  float Speed() const override;
  float Range() const override;
  // Turns the spawn point to the position, keeping the unit's own up.
  void Aim(engine::Vec3 aimPosition) override;
  void ClearAim() override;

 private:
  engine::SceneObject& launchPoint() const;
  SpawnPointAim spawnPointAim_;
};

}  // namespace game::zeltra
