#pragma once

#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

inline constexpr float kSimpleBulletRemovalDelay = 0.05f;

// How one kind of simple projectile differs; the bounce, the collision count, the lifetime and the
// removal are the same for both.
struct SimpleBulletPolicy {
  bool explodesAtMaxCollisions;  // explode once collisions reaches maxCollisions rather than passes it
  bool pushesEnemies;            // the blast pushes the bodies it finds; the tutorial one only gathers them
  bool explodesOnce;             // later explosions are refused until the removal
};

// A projectile that bounces, counts its contacts (other bullets aside) and explodes when it has hit
// enough, touched an enemy or lived long enough; its object goes 0.05 s after the blast.
class SimpleBullet : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::SceneObject> explosion;
  engine::LayerMask whatIsEnemies = 0;
  float bounciness = 0.0f;
  bool useGravity = false;
  int explosionDamage = 0;  // kept for the scenes; no step of the simple bullets deals it
  float explosionRange = 0.0f;
  int maxCollisions = 0;
  float maxLifetime = 0.0f;  // seconds; counts down
  bool explodeOnTouch = true;
  int collisions = 0;
  engine::PhysicsMaterial physics_mat;
  bool alreadyExploded = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;

  void Explode();

  virtual const SimpleBulletPolicy& policy() const = 0;

 protected:
  SimpleBullet() = default;
  SimpleBullet(const SimpleBullet&) = default;
  // What the blast does to the enemies' bodies around it.
  virtual void blast(engine::Vec3 at) = 0;
};

class CustomBullet : public engine::ComponentOf<CustomBullet, SimpleBullet> {
 public:
  float explosionForce = 0.0f;

  const SimpleBulletPolicy& policy() const override;

 protected:
  void blast(engine::Vec3 at) override;
};

class CustomBulletTutorial : public engine::ComponentOf<CustomBulletTutorial, SimpleBullet> {
 public:
  const SimpleBulletPolicy& policy() const override;

 protected:
  void blast(engine::Vec3 at) override;
};

}  // namespace game
