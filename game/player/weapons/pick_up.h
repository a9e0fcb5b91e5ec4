#pragma once

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/player/weapons/projectile_gun.h"

namespace game {

// A projectile gun lying in the world that the player picks up with E when near enough, into the one
// weapon slot of its kind, and throws away with Q. Lying: physical, gun logic off. Held: on the hand
// holder, kinematic, a trigger, gun logic on.
class WeaponPickUp : public engine::Component {
 public:
  engine::Handle<ProjectileGun> gunScript;
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::BoxCollider> coll;
  engine::Handle<engine::SceneObject> player;  // must carry a rigid body: a throw starts at its velocity
  engine::Handle<engine::SceneObject> gunContainer;
  engine::Handle<engine::SceneObject> fpsCam;
  float pickUpRange = 0.0f;
  float dropForwardForce = 0.0f;
  float dropUpwardForce = 0.0f;
  bool equipped = false;

  void onStart() override;
  void onFrame() override;

  void PickUp();
  void Drop();

 protected:
  WeaponPickUp() = default;
  WeaponPickUp(const WeaponPickUp&) = default;
  // The class-wide slot of this kind: each kind has its own, for the whole run.
  virtual bool& slot() const = 0;
  // Whether a gun that starts in hand switches its gun logic on at the start step.
  virtual bool enablesHeldGunAtStart() const = 0;
};

class PickUpController : public engine::ComponentOf<PickUpController, WeaponPickUp> {
 public:
  static inline bool slotFull = false;

 protected:
  bool& slot() const override { return slotFull; }
  bool enablesHeldGunAtStart() const override { return true; }
};

class PickUpSystem : public engine::ComponentOf<PickUpSystem, WeaponPickUp> {
 public:
  static inline bool slotFull = false;
  float pickUpTime = 0.0f;  // kept for the scenes; nothing reads it

 protected:
  bool& slot() const override { return slotFull; }
  bool enablesHeldGunAtStart() const override { return false; }
};

}  // namespace game
