#include "game/space/framework/weapons/projectile_weapon_unit.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/spawning/object_pool.h"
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
  if (usePoolManager && PoolManager::Instance() == nullptr) {
    usePoolManager = false;
    log().warning(kNoPoolManager);
  }
}

engine::SceneObject& ProjectileWeaponUnit::launchPoint() const {
  return spawnPointOf(spawnPoint, object());
}

void ProjectileWeaponUnit::TriggerOnce() {
  const Projectile* source = projectileTemplate.get();
  if (source == nullptr) return;
  const engine::SceneObject& from = launchPoint();
  // A pool that went with its scene's end leaves the shots to be made afresh.
  PoolManager* pools = usePoolManager ? PoolManager::Instance() : nullptr;
  engine::SceneObject& made = pools != nullptr
                                  ? pools->Get(source->object(), from.position(), from.rotation(), nullptr)
                                  : scene().instantiate(source->object(), from.position(), from.rotation());
  auto* projectile = made.getComponent<Projectile>();
  if (projectile == nullptr) return;
  // A pooled shot goes back to its pool by switching off; one made for a single flight is destroyed.
  projectile->SetDestroyWhenDone(pools == nullptr);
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
  spawnPointAim_.aim(launchPoint(), object(), aimPosition);
}

void ProjectileWeaponUnit::ClearAim() {
  spawnPointAim_.clear(launchPoint());
}

}  // namespace game::zeltra
