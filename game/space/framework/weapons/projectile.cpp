#include "game/space/framework/weapons/projectile.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/modules/module.h"

namespace game::zeltra {
namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr float kNoMotion = 1e-6f;
// A ray that ends exactly on a surface does not report it, and the next one starts on it and misses it
// too: every sweep reaches this much further than the motion.
constexpr float kSweepSkin = 0.01f;

}  // namespace

void Projectile::SetSenderRootTransform(engine::Handle<engine::SceneObject> root) {
  *senderRoot_ = root;
  for (const auto& user : *rootTransformUsers_) {
    if (auto* u = dynamic_cast<IRootTransformUser*>(user.get())) u->SetRootTransform(root);
  }
}

float Projectile::Range() const {
  const float byLifetime = disableAfterLifetime ? lifetime * Speed() : kInfinite;
  const float byDistance = disableAfterDistanceCovered ? maxDistance : kInfinite;
  return std::min(byLifetime, byDistance);
}

float Projectile::Damage(const engine::Handle<HealthType>& healthType) const {
  return healthModifier.GetDamage(healthType);
}

void Projectile::onCreate() {
  rootTransformUsers_->clear();
  for (engine::Component* c : object().getComponentsInChildren<engine::Component>(/*includeInactive=*/true)) {
    if (dynamic_cast<IRootTransformUser*>(c) != nullptr) rootTransformUsers_->emplace_back(c);
  }
}

void Projectile::onEnable() {
  *done_ = false;
  launchTime_ = time().now();
  travelled_ = 0.0f;
  lastPosition_ = object().position();
}

void Projectile::fly(float deltaTime) {
  const engine::Vec3 motion = object().forward() * speed * deltaTime;
  if (sweep(object().position(), motion)) return;
  object().translate(motion);
}

void Projectile::onFrame() {
  if (*done_) return;
  fly(time().deltaTime);
  if (*done_) return;
  const engine::Vec3 at = object().position();
  travelled_ += glm::length(at - lastPosition_);
  lastPosition_ = at;
  const bool expired = disableAfterLifetime && time().now() - launchTime_ >= lifetime;
  const bool tooFar = disableAfterDistanceCovered && travelled_ >= maxDistance;
  if (expired || tooFar) finish();
}

bool Projectile::firedBySender(const engine::Collider& collider) const {
  const engine::SceneObject* sender = senderRoot_->get();
  return sender != nullptr && collider.object().isDescendantOf(*sender);
}

bool Projectile::sweep(engine::Vec3 from, engine::Vec3 motion) {
  const float distance = glm::length(motion);
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr || distance < kNoMotion) return false;
  const auto hits = physics->raycastAll(engine::Ray{from, motion / distance}, distance + kSweepSkin,
                                        {.mask = hitMask, .triggers = engine::TriggerHits::Hit});
  for (const engine::RaycastHit& hit : hits) {
    const engine::Collider* collider = hit.colliderPtr();
    if (collider == nullptr || firedBySender(*collider)) continue;
    if (collider->isTrigger() && collider->object().getComponent<DamageReceiver>() == nullptr) continue;
    OnHit(hit);
    return true;
  }
  return false;
}

void Projectile::OnHit(const engine::RaycastHit& hit) {
  object().setPosition(hit.point);
  engine::SceneObject* struck = hit.object();
  if (DamageReceiver* receiver = struck != nullptr ? struck->getComponent<DamageReceiver>() : nullptr) {
    const engine::Handle<HealthType> kind = receiver->HealthType();
    const float damage = healthModifier.GetDamage(kind);
    if (damage != 0.0f) receiver->Damage(damage, hit.point, healthModifier.healthModifierType, *senderRoot_);
    const float healing = healthModifier.GetHealing(kind);
    if (healing != 0.0f) receiver->Heal(healing, hit.point, healthModifier.healthModifierType, *senderRoot_);
  }
  onHit.raise(hit);
  finish();
}

void Projectile::finish() {
  if (*done_) return;
  *done_ = true;
  if (*destroyWhenDone_) {
    scene().destroy(object());
  } else {
    object().setActive(false);
  }
}

void BodyProjectile::onCreate() {
  Projectile::onCreate();
  *body_ = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
}

void BodyProjectile::onEnable() {
  Projectile::onEnable();
  engine::Rigidbody* body = body_->get();
  if (body != nullptr && propulsionType == ProjectilePropulsionType::Velocity) {
    body->setVelocity(object().forward() * speed);
  }
}

void BodyProjectile::AddVelocity(engine::Vec3 velocity) {
  if (engine::Rigidbody* body = body_->get()) body->setVelocity(body->velocity() + velocity);
}

float BodyProjectile::Speed() const {
  if (propulsionType != ProjectilePropulsionType::Force) return speed;
  const engine::Rigidbody* body = object().getComponent<engine::Rigidbody>();
  if (body == nullptr) return speed;
  return force / body->mass() / body->drag();
}

void BodyProjectile::onPhysicsStep() {
  engine::Rigidbody* body = body_->get();
  if (done() || body == nullptr) return;
  if (sweep(object().position(), body->velocity() * time().fixedDeltaTime)) {
    body->setVelocity(engine::Vec3(0.0f));  // a shot that struck stays where it struck
    return;
  }
  if (propulsionType == ProjectilePropulsionType::Force) body->addForce(object().forward() * force);
}

}  // namespace game::zeltra
