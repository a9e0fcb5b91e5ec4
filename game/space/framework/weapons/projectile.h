#pragma once

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// A shot in flight. It flies along its forward axis at `speed` and ends at the first collider in its
// path, except those of the ship that fired it and trigger volumes that are no damage receiver's (a shield
// bubble is a trigger with a receiver, a docking zone one without): a damage receiver there takes the
// settings' damage (and healing) for its kind of health. It also ends after its lifetime or its distance,
// when those are set. Ending switches its object off, which hands a pooled shot back to its pool; a shot that
// was made for one flight is destroyed instead.
class Projectile : public engine::ComponentOf<Projectile> {
 public:
  HealthModifier healthModifier;
  float speed = 100.0f;   // m/s
  float lifetime = 3.0f;  // seconds
  bool disableAfterLifetime = true;
  float maxDistance = 1000.0f;
  bool disableAfterDistanceCovered = false;
  engine::LayerMask hitMask = engine::kDefaultQueryLayers;
  Event<const engine::RaycastHit&> onHit;

  // The firing ship's root, handed on to the shot's own root-transform users (an explosion that must spare
  // the ship that fired it).
  virtual void SetSenderRootTransform(engine::Handle<engine::SceneObject> root);
  const engine::Handle<engine::SceneObject>& SenderRootTransform() const { return *senderRoot_; }
  virtual void AddVelocity(engine::Vec3 /*velocity*/) {}
  virtual float Speed() const { return speed; }
  // The nearer of its lifetime's reach and its distance limit, each only when set; infinite without.
  float Range() const;
  virtual float Damage(const engine::Handle<HealthType>& healthType) const;
  // A launcher that made the shot for one flight asks for it to be destroyed when it ends.
  void SetDestroyWhenDone(bool destroy) { *destroyWhenDone_ = destroy; }

  void onCreate() override;
  void onEnable() override;
  void onFrame() override;

 protected:
  // The ray along the coming motion: true when it ended the shot.
  bool sweep(engine::Vec3 from, engine::Vec3 motion);
  virtual void OnHit(const engine::RaycastHit& hit);
  void finish();
  // Moves the shot for this frame; a body's shot is moved by its body instead.
  virtual void fly(float deltaTime);
  bool done() const { return *done_; }

 private:
  bool firedBySender(const engine::Collider& collider) const;

  Fresh<engine::Handle<engine::SceneObject>> senderRoot_;
  Fresh<std::vector<engine::Handle<engine::Component>>> rootTransformUsers_;
  Fresh<bool> destroyWhenDone_;
  Fresh<bool> done_;
  float launchTime_ = 0.0f;
  float travelled_ = 0.0f;
  engine::Vec3 lastPosition_{0.0f};
};

enum class ProjectilePropulsionType { Velocity = 0, Force = 1 };

// A shot carried by a physics body: launched at `speed` along its nose, or pushed by `force` every
// physics step. It looks ahead along its velocity before each step, so a fast shot does not pass through
// a thin target.
class BodyProjectile : public engine::ComponentOf<BodyProjectile, Projectile> {
 public:
  ProjectilePropulsionType propulsionType = ProjectilePropulsionType::Velocity;
  float force = 1000.0f;  // newtons, with Force

  void AddVelocity(engine::Vec3 velocity) override;
  // With Force, the speed the push holds against the body's drag: force / mass / drag.
  float Speed() const override;

  void onCreate() override;
  void onEnable() override;
  void onPhysicsStep() override;

 protected:
  void fly(float /*deltaTime*/) override {}

 private:
  Fresh<engine::Handle<engine::Rigidbody>> body_;
};

}  // namespace game::zeltra
