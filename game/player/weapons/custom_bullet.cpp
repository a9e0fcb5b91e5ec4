#include "game/player/weapons/custom_bullet.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/ground/ennemis_script.h"
#include "game/player/weapons/hitscan_gun.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

// The shipped bullet blew up again every frame until it was removed, a new explosion and a new push
// each time; it now explodes once. The tutorial bullet keeps its repeats: they only show.
constexpr SimpleBulletPolicy kCustomBulletPolicy{false, true, true};
constexpr SimpleBulletPolicy kTutorialBulletPolicy{true, false, false};

}  // namespace

const SimpleBulletPolicy& CustomBullet::policy() const {
  return kCustomBulletPolicy;
}
const SimpleBulletPolicy& CustomBulletTutorial::policy() const {
  return kTutorialBulletPolicy;
}

void SimpleBullet::onCreate() {
  if (rb.empty()) rb = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
}

void SimpleBullet::onStart() {
  // Friction min / bounce max combining is the platform's rule for every pair: only the values are ours.
  physics_mat.bounciness = bounciness;
  if (auto* sphere = object().getComponent<engine::SphereCollider>()) sphere->setMaterial(physics_mat);
  rb->setUseGravity(useGravity);
}

void SimpleBullet::onFrame() {
  const bool hitEnough =
      policy().explodesAtMaxCollisions ? collisions >= maxCollisions : collisions > maxCollisions;
  if (hitEnough) Explode();
  maxLifetime -= time().deltaTime;
  if (maxLifetime <= 0.0f) Explode();
}

void SimpleBullet::onContactEnter(const engine::Collision& contact) {
  const engine::SceneObject* other = contact.object();
  if (other != nullptr && other->hasTag(kBulletTag)) return;
  collisions += 1;
  if (other != nullptr && other->hasTag(kEnemyTag) && explodeOnTouch) Explode();
}

void SimpleBullet::Explode() {
  if (policy().explodesOnce) {
    if (alreadyExploded) return;
    alreadyExploded = true;
  }
  const engine::Vec3 at = object().position();
  spawnCopy(scene(), explosion, at);
  blast(at);
}

void CustomBullet::blast(engine::Vec3 at) {
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    for (engine::Collider* hit : physics->overlapSphere(at, explosionRange, whatIsEnemies)) {
      if (auto* body = hit->object().getComponent<engine::Rigidbody>()) {
        body->addExplosionForce(explosionForce, at, explosionRange);
      }
    }
  }
  callLater("Delay", kSimpleBulletRemovalDelay, [this] { scene().destroy(object()); });
}

void CustomBulletTutorial::blast(engine::Vec3 at) {
  log().info("1");
  // Gathered and left alone: this bullet shows where the damage would go, nothing more.
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    static_cast<void>(physics->overlapSphere(at, explosionRange, whatIsEnemies));
  }
  callLater("Delay", kSimpleBulletRemovalDelay, [this] { scene().destroy(object()); });
  log().info("2");
}

}  // namespace game
