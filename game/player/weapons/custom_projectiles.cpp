/*
 * Drives one configurable projectile from its start to its removal. onStart prepares the timers
 * and delayed steps, and onFrame then runs whichever behaviours the settings switch on. Contacts
 * mostly just change state, such as sticking or the collision count, which onFrame acts on in a
 * later frame. Hits, lifetime, shrinking and nearby enemies all end in Explode, which does its
 * work once and leaves the object hidden until a delayed removal.
 */
#include "game/player/weapons/custom_projectiles.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/player/controls/parkour_movement.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

constexpr float kChargeFirstWait = 0.025f;
// With chargeTime 1 the velocity is saved at about 0.025 s and given back 0.97 s later, so the
// release falls just before the full second.
constexpr float kChargeFinishEarly = 0.03f;
constexpr float kSmoothAimScale = 20.0f;
constexpr float kInsaneAimScale = 30.0f;
constexpr float kCustomGravityScale = 20.0f;
constexpr float kSecondBulletScatter = 1.0f;

}  // namespace

void CustomProjectiles::onCreate() {
  if (rb.empty()) rb = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
}

void CustomProjectiles::Setup() {
  // Friction min / bounce max combining is the platform's own rule for every pair, so only the values
  // are ours to set.
  physic_mat.bounciness = bounciness;
  if (auto* sphere = object().getComponent<engine::SphereCollider>()) sphere->setMaterial(physic_mat);
  rb->setUseGravity(useGravity);
}

void CustomProjectiles::onStart() {
  // Setup uses rb without a test, so it relies on onCreate having filled the handle.
  Setup();
  currentTimeBetweenSpawns = timeBetweenSpawns;
  if (!playerObjectName.empty()) player = scene().find(kPlayerObjectName);
  if (player) callLater("PlayerDash", dashDelay, [this] { PlayerDash(); });
  if (chargeTime > 0.0f) startRoutine(SaveVelocity());
  if (!nameOfObjectToTp.empty()) objectToTp = scene().find(nameOfObjectToTp);
  // Enemy checks are held back until a teleport has happened; Teleport turns them on again after
  // kTurnCheckDelay if the projectile sticks.
  if ((checkForEnemies && switchPlaces && tpOnFirstCollision) || tpOnEveryCollision) {
    checkForEnemies = false;
    turnCheckForEnemyOnAgain = true;
  }
  if (timeBeforeVanish > 0.0f) currentTimeBeforeVanish = timeBeforeVanish;
  if (timeBetweenVanishAndAppear > 0.0f) currentTimeBetweenVanishAndAppear = timeBetweenVanishAndAppear;
}

void CustomProjectiles::onFrame() {
  // Until activated is set no timer here counts down and contacts are ignored, but the dash and
  // the charge begun in onStart still run.
  if (!activated) return;
  if (collisions >= maxCollisions) Explode();
  maxLifetime -= time().deltaTime;
  if (maxLifetime <= 0.0f) Explode();
  if (sticking) Stick();
  if (objectToSpawn) Spawner();
  if (scaleGrowingSpeed > 0.0f || damageGrowingSpeed > 0.0f) Grow();
  // Zero is the off switch: Vanish writes it after a single round to stop being called.
  if (timeBeforeVanish != 0.0f) Vanish();
  if (useSmoothAutoAim || useInsaneAutoAim) Homing();
  if (timeBeforeDropping != 0.0f) Drop();
  if (useCustomGravity) CustomGravity();
}

bool CustomProjectiles::enemyWithin(float range) const {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  return physics != nullptr && physics->checkSphere(object().position(), range, whatIsEnemies);
}

void CustomProjectiles::Explode() {
  // The collision and lifetime tests stay true in the frames before removal, so without this guard
  // the blast would repeat.
  if (alreadyExploded) return;
  alreadyExploded = true;
  log().info("Explode");
  const engine::Vec3 at = object().position();
  spawnCopy(scene(), explosion, at);
  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    for (engine::Collider* hit : physics->overlapSphere(at, explosionRange, whatIsEnemies)) {
      if (auto* soldier = hit->object().getComponent<ShootingAi>()) soldier->TakeDamage(explosionDamage);
      if (auto* body = hit->object().getComponent<engine::Rigidbody>()) {
        body->addExplosionForce(explosionForce, at, explosionRange, kBlastUpwardBias);
      }
    }
  }
  // This may move the projectile when switchPlaces is set. The smoke still appears at the saved
  // blast point, while the second bullets start round the new position.
  if (objectToTp && tpOnExplosion) Teleport(at);
  spawnCopy(scene(), smokeEffect, at);
  showBody(false);
  callLater("Delay", kProjectileRemovalDelay, [this] { scene().destroy(object()); });

  if (!secondBullet || sb_amount <= 0) return;
  // The amount shrinks as the counter grows, so N asks for ceil(N / 2) bullets; kept so that the scenes'
  // amounts throw what they always threw.
  for (int i = 0; i < sb_amount;) {
    // One vector serves as both the offset and the random push, so a piece that starts farther out
    // is also pushed harder.
    const engine::Vec3 r(engine().random().range(-kSecondBulletScatter, kSecondBulletScatter),
                         engine().random().range(-kSecondBulletScatter, kSecondBulletScatter),
                         engine().random().range(-kSecondBulletScatter, kSecondBulletScatter));
    engine::SceneObject* piece = spawnCopy(scene(), secondBullet, object().position() + r);
    engine::Rigidbody* body = piece != nullptr ? piece->getComponent<engine::Rigidbody>() : nullptr;
    if (body != nullptr) {
      if (sb_forwardForce > 0.0f)
        body->addForce(object().forward() * sb_forwardForce, engine::ForceMode::Impulse);
      if (sb_upwardForce > 0.0f) body->addForce(piece->up() * sb_upwardForce, engine::ForceMode::Impulse);
      if (sb_randomForce > 0.0f) body->addForce(r * sb_randomForce, engine::ForceMode::Impulse);
    }
    // Starting from 5, i and sb_amount go 0/5, 1/4, 2/3 and stop at 3/2, after three pieces.
    sb_amount -= 1;
    i += 1;
  }
}

void CustomProjectiles::onContactEnter(const engine::Collision& contact) {
  if (!activated) return;
  if (isVanished && !canStillExplodeWhenVanished) return;
  // The contact that makes it stick does nothing else: it is not counted and neither teleports nor
  // explodes. With switchPlaces set, sticking is left to Teleport.
  if (stickToObjects && !sticking && !switchPlaces) {
    sticking = true;
    stickingPos = object().position();
    return;
  }
  if (objectToTp && tpOnFirstCollision) {
    Teleport(object().position());
    tpOnFirstCollision = false;
    // Cleared as well, or the next test would teleport a second time for the same contact.
    tpOnEveryCollision = false;
  }
  if (objectToTp && tpOnEveryCollision) Teleport(object().position());
  const engine::SceneObject* other = contact.object();
  if (explodeOnTouch && other != nullptr && other->hasTag("Enemy")) Explode();
  // The limit is tested in onFrame, so with maxCollisions 1 the first counted contact explodes the
  // projectile on its next active frame.
  collisions += 1;
}

// Callers must have tested objectToTp. The position comes in by value, taken before this object
// moves, so with switchPlaces the two really swap: the projectile takes the target's place and the
// target gets the old one.
void CustomProjectiles::Teleport(engine::Vec3 position) {
  engine::SceneObject& target = *objectToTp;
  if (switchPlaces) object().setPosition(target.position());
  if (stickToObjects) {
    // Read before the target is moved below, so the projectile sticks where the target stood.
    stickingPos = target.position();
    sticking = true;
    if (turnCheckForEnemyOnAgain)
      callLater("TurnCheckForEnemiesOnAgain", kTurnCheckDelay, [this] { checkForEnemies = true; });
  }
  target.setPosition(position);
}

void CustomProjectiles::Stick() {
  if (rb->useGravity()) rb->setUseGravity(false);
  // Put back every frame, because the body keeps its velocity and would otherwise drift off.
  object().setPosition(stickingPos);
  if (checkForEnemies && enemyWithin(checkRange)) Explode();
}

void CustomProjectiles::Spawner() {
  currentTimeBetweenSpawns -= time().deltaTime;
  // onStart loads the full interval, so the first spawn waits too: 0.5 s with an amount of 3
  // spawns at about 0.5, 1.0 and 1.5 s, then stops.
  if (currentTimeBetweenSpawns > 0.0f || maxSpawnAmount <= 0) return;
  engine::Vec3 at = object().position();
  if (!preferredSpawnPoints.empty()) {
    at = preferredSpawnPoints[engine().random().rangeExclusive(0,
                                                               static_cast<int>(preferredSpawnPoints.size()))]
             ->position();
  }
  spawnCopy(scene(), objectToSpawn, at);
  currentTimeBetweenSpawns = timeBetweenSpawns;
  maxSpawnAmount -= 1;
}

void CustomProjectiles::Grow() {
  const float dt = time().deltaTime;
  if (object().localScale().x < maxScale)
    object().setLocalScale(object().localScale() + engine::Vec3(dt * scaleGrowingSpeed));
  if (maxDamage > static_cast<float>(explosionDamage)) {
    // Damage is a whole number, so growth gathers here until it is worth one point: a speed of 4
    // adds one about every 0.25 s, and never more than one a frame.
    growingTime += dt * damageGrowingSpeed;
    if (growingTime >= 1.0f) {
      growingTime = 0.0f;
      explosionDamage += 1;
    }
  }
  // Reached by a negative scaleGrowingSpeed, which shrinks the object; onFrame calls this step for
  // it only while damageGrowingSpeed is positive.
  if (object().localScale().x <= 0.0f) Explode();
}

void CustomProjectiles::showBody(bool visible) {
  if (auto* mesh = object().getComponent<engine::Renderer>()) mesh->setEnabled(visible);
  if (auto* trail = object().getComponentInChildren<engine::ParticleSystem>()) {
    if (visible) {
      trail->play();
    } else {
      trail->stop();
    }
  }
}

// Two timers take turns: the first runs while the body is visible, the second while it is hidden.
// With dontAppearAgain the second stands still, so a positive wait never ends and the body stays
// hidden.
void CustomProjectiles::Vanish() {
  const float dt = time().deltaTime;
  float t = currentTimeBeforeVanish;
  if (!isVanished) {
    t -= dt;
    currentTimeBeforeVanish = t;
  }
  auto* sphere = object().getComponent<engine::SphereCollider>();
  if (t <= 0.0f) {
    showBody(false);
    if (canTravelThroughtWallsWhileVanished && sphere != nullptr) sphere->setEnabled(false);
    isVanished = true;
    // Reloading the first timer now makes the following hidden frames take the other branch, which
    // only counts down to the return.
    currentTimeBeforeVanish = timeBeforeVanish;
    if (!dontAppearAgain) currentTimeBetweenVanishAndAppear -= dt;
  } else if (isVanished && !dontAppearAgain) {
    currentTimeBetweenVanishAndAppear -= dt;
  }
  if (currentTimeBetweenVanishAndAppear <= 0.0f) {
    showBody(true);
    if (canTravelThroughtWallsWhileVanished && sphere != nullptr) sphere->setEnabled(true);
    isVanished = false;
    currentTimeBetweenVanishAndAppear = timeBetweenVanishAndAppear;
    if (!repeat) timeBeforeVanish = 0.0f;
  }
}

void CustomProjectiles::Homing() {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr) return;
  const engine::Vec3 at = object().position();
  const auto found = physics->overlapSphere(at, autoAimDetectRange, whatIsEnemies);
  if (!found.empty()) {
    // The first enemy in the result is the target, which need not be the nearest. Smooth aim adds
    // to the motion, while insane aim replaces the velocity outright.
    const engine::Vec3 u = normalizedOrZero(found.front()->object().position() - at);
    const float dt = time().deltaTime;
    if (useSmoothAutoAim) rb->addForce(u * dt * autoAimIntensity * kSmoothAimScale);
    if (useInsaneAutoAim) rb->setVelocity(u * dt * autoAimIntensity * kInsaneAimScale);
  }
  // Close to an enemy both modes go off for good, and the projectile flies on with the velocity it
  // has.
  if (enemyWithin(autoAimStopRange)) {
    useSmoothAutoAim = false;
    useInsaneAutoAim = false;
  }
}

void CustomProjectiles::Drop() {
  timeBeforeDropping -= time().deltaTime;
  if (timeBeforeDropping > 0.0f) return;
  // Reloaded at once so that the next frame does not drop it again; the value must not be zero,
  // which would switch the step off.
  timeBeforeDropping = kDropRepeatSeconds;
  if (dropForce > 0.0f) rb->setUseGravity(false);
  rb->setVelocity(engine::Vec3(0.0f));
  if (waitMidAir != 0.0f) {
    callLater("LateDropDown", waitMidAir, [this] { dropDown(); });
  } else {
    dropDown();
  }
  if (explodeDirectlyAfterDrop) {
    // Leaves it one hit short of the limit, so with maxCollisions 5 the count becomes 4 and the
    // next counted contact sets it off.
    callLater("WaitABitLol", waitMidAir + kDropArmDelay, [this] { collisions = maxCollisions - 1; });
  }
}

void CustomProjectiles::dropDown() {
  rb->addForce(engine::Vec3(0.0f, -1.0f, 0.0f) * dropForce, engine::ForceMode::Impulse);
}

void CustomProjectiles::CustomGravity() {
  // Tested each frame because the end of a charge can turn ordinary gravity back on.
  if (rb->useGravity()) rb->setUseGravity(false);
  rb->addForce(normalizedOrZero(gravityDirection) * gravityStrength * time().deltaTime * kCustomGravityScale);
}

void CustomProjectiles::PlayerDash() {
  engine::SceneObject& target = *player;
  // Points from the player to the projectile, so the dash carries the player towards it.
  const engine::Vec3 direction = normalizedOrZero(object().position() - target.position());
  if (auto* runner = target.getComponent<playerMovement>()) runner->DashInDirection(direction, dashForce);
}

engine::Routine CustomProjectiles::SaveVelocity() {
  co_await engine::waitSeconds(kChargeFirstWait);
  // Read after the wait, so a velocity given just after creation is the one kept.
  savedVelocity = rb->velocity();
  co_await engine::endOfFrame();
  rb->setVelocity(engine::Vec3(0.0f));
  rb->setUseGravity(false);
  callLater("ChargeFinished", chargeTime - kChargeFinishEarly, [this] {
    rb->setUseGravity(useGravity);
    rb->setVelocity(savedVelocity * chargedVelocityMultiplier);
  });
}

void CustomProjectiles::SetMaxCollisions(float v) {
  maxCollisions = roundHalfEven(v);
}
void CustomProjectiles::SetMaxLifetime(float v) {
  // Rounded to whole seconds, and it replaces the time left, because maxLifetime is itself the
  // running countdown.
  maxLifetime = static_cast<float>(roundHalfEven(v));
}
void CustomProjectiles::SetExplosionDamage(float v) {
  explosionDamage = roundHalfEven(v);
}

}  // namespace game
