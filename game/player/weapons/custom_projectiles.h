/*
 * Declares a projectile whose behaviour is chosen entirely by its fields, so one class serves very
 * different bullets. A gun spawns a copy of a template, turns and pushes it, and may then set
 * `activated`. From there the engine drives it through the start, frame and contact hooks, while
 * the private methods each stand for one option. Settings and running state sit side by side as
 * public members of the same component, so every copy carries its own set. The setters change
 * single settings from outside.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game {

inline constexpr float kProjectileRemovalDelay = 0.08f;
inline constexpr float kBlastUpwardBias = 2.0f;
inline constexpr float kTurnCheckDelay = 0.1f;
inline constexpr float kDropArmDelay = 0.2f;
inline constexpr float kDropRepeatSeconds = 100.0f;

// The projectile of the projectile gun. Inert until the firing gun sets `activated`; then every option
// set on its template acts on its own: explosion with damage to soldiers and a push, second bullets,
// sticking, spawning, growing, vanishing, homing, dropping, custom gravity, swapping places with a named
// object, pulling the player and a charge pause.
class CustomProjectiles : public engine::ComponentOf<CustomProjectiles> {
 public:
  // ProjectileGun sets this last, after the copy has its rotation and both impulses.
  // ProjectileGunTutorial leaves it false, so the same template can be fired without its options.
  bool activated = false;
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::SceneObject> explosion;
  engine::LayerMask whatIsEnemies = 0;
  float bounciness = 0.0f;
  bool useGravity = false;
  int explosionDamage = 0;
  float explosionRange = 0.0f;
  float explosionForce = 0.0f;
  int maxCollisions = 0;
  float maxLifetime = 0.0f;
  // This and explodeDirectlyAfterDrop are the two switches that start true; the other switches
  // start off until a template or a caller turns them on.
  bool explodeOnTouch = true;

  engine::Handle<engine::SceneObject> secondBullet;
  int sb_amount = 0;
  float sb_forwardForce = 0.0f;
  float sb_upwardForce = 0.0f;
  float sb_randomForce = 0.0f;

  float scaleGrowingSpeed = 0.0f;
  float damageGrowingSpeed = 0.0f;
  float maxScale = 0.0f;
  float maxDamage = 0.0f;

  bool stickToObjects = false;
  bool checkForEnemies = false;
  float checkRange = 0.0f;
  bool sticking = false;
  engine::Vec3 stickingPos{0.0f};

  engine::Handle<engine::SceneObject> objectToSpawn;
  float timeBetweenSpawns = 0.0f;
  std::vector<engine::Handle<engine::SceneObject>> preferredSpawnPoints;
  int maxSpawnAmount = 0;
  float currentTimeBetweenSpawns = 0.0f;

  std::string nameOfObjectToTp;
  engine::Handle<engine::SceneObject> objectToTp;
  // These three triggers are separate flags, not one choice, so nothing in the type stops several
  // of them from being on together.
  bool tpOnFirstCollision = false;
  bool tpOnEveryCollision = false;
  bool tpOnExplosion = false;
  bool switchPlaces = false;

  float timeBeforeVanish = 0.0f;
  float timeBetweenVanishAndAppear = 0.0f;
  bool dontAppearAgain = false;
  bool canStillExplodeWhenVanished = false;
  bool canTravelThroughtWallsWhileVanished = false;
  bool repeat = false;

  bool useSmoothAutoAim = false;
  bool useInsaneAutoAim = false;
  float autoAimIntensity = 0.0f;
  float autoAimDetectRange = 0.0f;
  float autoAimStopRange = 0.0f;

  float timeBeforeDropping = 0.0f;
  float waitMidAir = 0.0f;
  float dropForce = 0.0f;
  bool explodeDirectlyAfterDrop = true;

  engine::Handle<engine::SceneObject> smokeEffect;

  bool useCustomGravity = false;
  // The default is a unit vector straight down.
  engine::Vec3 gravityDirection{0.0f, -1.0f, 0.0f};
  float gravityStrength = 0.0f;

  std::string playerObjectName;
  engine::Handle<engine::SceneObject> player;
  float dashForce = 0.0f;
  float dashDelay = 0.2f;

  float chargeTime = 0.0f;
  float chargedVelocityMultiplier = 0.0f;
  engine::Vec3 savedVelocity{0.0f};

  int collisions = 0;
  engine::PhysicsMaterial physic_mat;
  bool alreadyExploded = false;
  float growingTime = 0.0f;
  bool turnCheckForEnemyOnAgain = false;
  bool isVanished = false;
  float currentTimeBeforeVanish = 0.0f;
  float currentTimeBetweenVanishAndAppear = 0.0f;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;

  void Explode();

  // The inline setters just store the value. They do not touch the rigid body or physic_mat, so a
  // change takes effect where other code next reads the field.
  void SetBounciness(float v) { bounciness = v; }
  // The switch arrives as a float and is compared exactly: 1.0 turns gravity on, while 0, 0.99 or
  // 2 turn it off.
  void SetGravity(float v) { useGravity = v == 1.0f; }
  void SetMaxCollisions(float v);
  void SetMaxLifetime(float v);
  void SetExplosionRange(float v) { explosionRange = v; }
  void SetExplosionDamage(float v);

 private:
  void Setup();
  void Teleport(engine::Vec3 position);
  void Stick();
  void Spawner();
  void Grow();
  void Vanish();
  void Homing();
  void Drop();
  void CustomGravity();
  void PlayerDash();
  void dropDown();
  void showBody(bool visible);
  bool enemyWithin(float range) const;
  // A routine can pause and resume over several frames, so onFrame may run between its steps; code
  // on both sides must allow for that.
  engine::Routine SaveVelocity();
};

}  // namespace game
