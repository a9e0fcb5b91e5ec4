#include "game/space/framework/weapons/projectile_weapon_unit.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {
namespace {

constexpr const char* kNoPoolManager =
    "No PoolManager component found in scene, please add one to pool projectiles.";

}  // namespace

void ProjectileWeaponUnit::SetRootTransform(engine::Handle<engine::SceneObject> root) {
  rootTransform = root;
  engine::SceneObject* r = root.get();
  rBody = engine::Handle<engine::Rigidbody>(r != nullptr ? r->getComponent<engine::Rigidbody>() : nullptr);
}

void ProjectileWeaponUnit::onCreate() {
  spawnPoint = ownObject(spawnPoint, object());
  if (!rootTransform) rootTransform = hierarchyRoot(object()).handle();
  SetRootTransform(rootTransform);
}

void ProjectileWeaponUnit::onStart() {
  // Pooling comes with the scene's pool manager; without one every shot is made afresh.
  if (usePoolManager) {
    usePoolManager = false;
    log().warning(kNoPoolManager);
  }
}

engine::SceneObject& ProjectileWeaponUnit::launchPoint() const {
  engine::SceneObject* point = spawnPoint.get();
  return point != nullptr ? *point : object();
}

void ProjectileWeaponUnit::TriggerOnce() {
  const Projectile* source = projectileTemplate.get();
  if (source == nullptr) return;
  const engine::SceneObject& from = launchPoint();
  engine::SceneObject& made = scene().instantiate(source->object(), from.position(), from.rotation());
  auto* projectile = made.getComponent<Projectile>();
  if (projectile == nullptr) return;
  projectile->SetDestroyWhenDone(true);
  projectile->SetSenderRootTransform(rootTransform);
  if (const engine::Rigidbody* body = rBody.get(); body != nullptr && addLauncherVelocityToProjectile) {
    projectile->AddVelocity(body->velocity());
  }
  onProjectileLaunched.raise(*projectile);
}

float ProjectileWeaponUnit::Damage(const engine::Handle<HealthType>& healthType) const {
  const Projectile* p = projectileTemplate.get();
  return p != nullptr ? p->Damage(healthType) : 0.0f;
}

float ProjectileWeaponUnit::Speed() const {
  const Projectile* p = projectileTemplate.get();
  return p != nullptr ? p->Speed() : 0.0f;
}

float ProjectileWeaponUnit::Range() const {
  const Projectile* p = projectileTemplate.get();
  return p != nullptr ? p->Range() : 0.0f;
}

void ProjectileWeaponUnit::Aim(engine::Vec3 aimPosition) {
  engine::SceneObject& point = launchPoint();
  point.setRotation(engine::lookRotation(aimPosition - point.position(), object().up()));
}

void ProjectileWeaponUnit::ClearAim() {
  launchPoint().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game::zeltra
