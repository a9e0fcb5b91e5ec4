/*
 * Spawns a moving round from the muzzle whenever the firing interval has passed, and takes life
 * off on tagged contacts until the object is destroyed.
 */
#include "game/enemies/ground/ennemis_script.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void EnnemisScript::onFrame() {
  const float now = time().now();
  // At a rate of 2 the next shot needs more than 0.5 s since the last.
  if (now - lastFired <= 1.0f / fireRate) return;
  // Stamped before the copy is made, so a failed spawn also uses up the interval.
  lastFired = now;
  const engine::SceneObject& muzzle = *spawnPoints.bullet;
  engine::SceneObject* round = spawnCopy(scene(), prefabs.bullet, muzzle.position(), muzzle.rotation());
  if (round == nullptr) return;
  if (auto* body = round->getComponent<engine::Rigidbody>())
    body->setVelocity(round->forward() * bulletForce);
}

void EnnemisScript::onContactEnter(const engine::Collision& contact) {
  const engine::SceneObject* other = contact.object();
  if (other == nullptr || !other->hasTag(kBulletTag)) return;
  if (life > 0) life -= kTurretDamagePerHit;
  // At or below 0, so a life that does not divide by ten still ends.
  if (life <= 0) scene().destroy(object());
  log().info("Collides with player");
}

}  // namespace game
