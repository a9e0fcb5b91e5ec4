/*
 * Casts a ray from the spawn point and turns the first accepted hit into spawned objects, events,
 * damage and healing. HitScan drives the rest, calling either OnHit and then RaycastHitDamage, or
 * OnNoHit. The root object serves twice: it tells the ship's own body from others, and it goes to
 * the receiver with each damage or heal call.
 */
#include "game/space/framework/weapons/hit_scan_weapon_unit.h"

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

namespace {

constexpr engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void HitScanWeaponUnit::onCreate() {
  spawnPoint = ownObject(spawnPoint, object());
}

void HitScanWeaponUnit::onStart() {
  // A root given through SetRootTransform before the start is kept.
  if (!rootTransform) rootTransform = hierarchyRoot(object()).handle();
}

bool HitScanWeaponUnit::ownBody(const engine::RaycastHit& hit) const {
  const engine::SceneObject* root = rootTransform.get();
  const engine::Rigidbody* body = hit.rigidbody.get();
  // Matches a rigidbody on the root object itself; a hit without a rigidbody is not taken for the
  // ship's own.
  return ignoreHierarchyCollision && root != nullptr && body != nullptr && &body->object() == root;
}

void HitScanWeaponUnit::HitScan() {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  // Without a physics world the scan ends as a miss, with both events still raised.
  if (physics != nullptr) {
    const engine::SceneObject& from = scanPoint();
    const engine::Ray ray{from.position(), normalizedOrZero(from.forward())};
    const engine::TriggerHits triggers =
        ignoreTriggerColliders ? engine::TriggerHits::Ignore : engine::TriggerHits::Hit;
    // Nearest first.
    for (const engine::RaycastHit& hit :
         physics->raycastAll(ray, range, {.mask = hitMask, .triggers = triggers})) {
      // Passes on to the next hit instead of ending the scan, so the ship's own body does not
      // block the ray.
      if (ownBody(hit)) continue;
      // OnHit runs before the damage, so onHit listeners are called before the receiver is.
      OnHit(hit);
      RaycastHitDamage(hit);
      onHitScan.raise();
      return;
    }
  }
  onHitScan.raise();
  OnNoHit();
}

void HitScanWeaponUnit::OnHit(const engine::RaycastHit& hit) {
  for (const auto& t : hitPointSpawnObjects) spawnCopy(scene(), t, hit.point, kNoRotation);
  onHit.raise(hit);
}

void HitScanWeaponUnit::OnNoHit() {
  onNoHit.raise();
}

void HitScanWeaponUnit::RaycastHitDamage(const engine::RaycastHit& hit) {
  engine::SceneObject* struck = hit.object();
  DamageReceiver* receiver = struck != nullptr ? struck->getComponent<DamageReceiver>() : nullptr;
  // The scan still ends here: an object without a receiver shields what stands behind it.
  if (receiver == nullptr) return;
  // With time scaling, 100 damage a second at a frame of 0.02 s deals 2 per scan; without it, each
  // scan deals the full 100.
  const float scale = timeBasedDamageHealing ? time().deltaTime : 1.0f;
  const engine::Handle<HealthType> kind = receiver->HealthType();
  const float damage = healthModifier.GetDamage(kind) * scale;
  // Damage and healing are tested apart, so one hit can do both, and an amount of zero never calls
  // the receiver.
  if (damage != 0.0f) receiver->Damage(damage, hit.point, healthModifier.healthModifierType, rootTransform);
  const float healing = healthModifier.GetHealing(kind) * scale;
  if (healing != 0.0f) receiver->Heal(healing, hit.point, healthModifier.healthModifierType, rootTransform);
}

float HitScanWeaponUnit::Damage(const engine::Handle<HealthType>& healthType) const {
  return healthModifier.GetDamage(healthType);
}

void HitScanWeaponUnit::Aim(engine::Vec3 aimPosition) {
  // Works on the same scanPoint() that HitScan casts from; ClearAim goes through the same
  // spawnPointAim_.
  spawnPointAim_.aim(scanPoint(), object(), aimPosition);
}

void HitScanWeaponUnit::ClearAim() {
  spawnPointAim_.clear(scanPoint());
}

}  // namespace game::zeltra
