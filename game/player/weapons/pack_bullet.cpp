/*
 * Runs a rifle bullet from spawn to removal. A lifetime routine starts with the bullet, and a
 * contact adds either immediate removal or a short random timer. The contact handler then goes
 * through the other object's tags, spawning an impact effect or setting a flag on a prop. Several
 * of these paths may ask for removal of the same bullet, so remove() must tolerate repeated calls.
 */
#include "game/player/weapons/pack_bullet.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/player/weapons/pack_helpers.h"
#include "game/props/pack_props.h"

namespace game {

void BulletScript::onStart() {
  startRoutine(DestroyAfter());
}

engine::Routine BulletScript::DestroyAfter() {
  co_await engine::waitSeconds(destroyAfter);
  remove();
}

engine::Routine BulletScript::DestroyTimer() {
  co_await engine::waitSeconds(engine().random().range(minDestroyTime, maxDestroyTime));
  remove();
}

void BulletScript::remove() {
  scene().destroy(object());
}

void BulletScript::onContactEnter(const engine::Collision& collision) {
  if (destroyOnImpact) {
    remove();
  } else {
    // Each further contact starts another timer; the shortest one ends the bullet. With the
    // default bounds the wait is 0.01 to 0.05 seconds.
    startRoutine(DestroyTimer());
  }
  engine::SceneObject* other = collision.object();
  // Removal is already arranged above, so a contact without an object still ends the bullet.
  if (other == nullptr) return;

  if (other->hasTag(kPlayerTag)) {
    log().warning(kPlayerWarning);
    engine::PhysicsWorld* world = engine::physicsOf(*this);
    const engine::Collider* own = object().getComponent<engine::Collider>();
    // Ignores just this pair of colliders, so a bullet that lives on no longer collides with that
    // part of the player. The removal arranged above still stands.
    if (world != nullptr && own != nullptr && collision.collider)
      world->ignoreCollision(*collision.collider, *own);
  }

  const struct {
    const char* tag;
    const std::vector<engine::Handle<engine::SceneObject>>* prefabs;
  } impacts[] = {{kBloodTag, &bloodImpactPrefabs},
                 {kMetalTag, &metalImpactPrefabs},
                 {kDirtTag, &dirtImpactPrefabs},
                 {kConcreteTag, &concreteImpactPrefabs}};
  // The order of the table does not matter: there is no break, and every tag is tested.
  for (const auto& impact : impacts) {
    if (!other->hasTag(impact.tag)) continue;
    spawnImpact(*impact.prefabs, collision);
    remove();
  }

  if (other->hasTag(kTargetTag)) {
    // The bullet only raises a flag here; a tagged object without the script still stops it.
    if (auto* target = other->getComponent<TargetScript>()) target->isHit = true;
    remove();
  }
  if (other->hasTag(kExplosiveBarrelTag)) {
    if (auto* barrel = other->getComponent<ExplosiveBarrelScript>()) barrel->explode = true;
    remove();
  }
  if (other->hasTag(kGasTankTag)) {
    if (auto* tank = other->getComponent<GasTankScript>()) tank->isHit = true;
    remove();
  }
}

void BulletScript::spawnImpact(const std::vector<engine::Handle<engine::SceneObject>>& prefabs,
                               const engine::Collision& collision) {
  if (prefabs.empty()) return;
  // The upper bound is exclusive: three prefabs give index 0, 1 or 2. The empty check above must
  // come first, since an empty list has no valid index.
  const auto pick = engine().random().rangeExclusive(0, static_cast<int>(prefabs.size()));
  const engine::Handle<engine::SceneObject>& chosen = prefabs[static_cast<std::size_t>(pick)];
  if (!chosen) return;
  // A contact without points has no normal to read, so the effect faces up instead.
  const engine::Vec3 normal = collision.contacts.empty() ? engine::kUp : collision.contacts.front().normal;
  scene().instantiate(*chosen, object().position(), engine::lookRotation(normal));
}

}  // namespace game
