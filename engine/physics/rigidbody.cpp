/*
 * Keeps what game code asks of a body between physics steps; the simulating itself happens in
 * PhysicsWorld. Settings bump a revision, forces add up in one accumulator per mode, and velocity
 * and sleep changes leave a flag next to the value. Enabling attaches the body to its world and
 * disabling detaches it.
 */
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Rigidbody::setMass(float mass) {
  mass_ = mass;
  settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
  // An unchanged value returns before the revision moves, so repeating the call notes no rebuild.
  if (use == useGravity_) return;
  useGravity_ = use;
  settingsChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  settingsChanged();
}

void Rigidbody::setConstraints(Freeze constraints) {
  constraints_ = constraints;
  settingsChanged();
}

void Rigidbody::setContinuous(bool continuous) {
  if (continuous == continuous_) return;
  continuous_ = continuous;
  settingsChanged();
}

void Rigidbody::setVelocity(Vec3 velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
  angularVelocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  (mode == ForceMode::Impulse ? impulse_ : force_) += force;
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  addForce(force, mode);
  // The arm starts at the object's origin: a force (0, 0, 10) applied 2 units along +x adds the
  // torque (0, -20, 0).
  addTorque(glm::cross(position - object().position(), force), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  (mode == ForceMode::Impulse ? angularImpulse_ : torque_) += torque;
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 center = object().position();
  const Vec3 blast = position - Vec3(0.0f, upwardsModifier, 0.0f);
  const Vec3 away = center - blast;
  const float distance = glm::length(center - position);
  // Past the radius the falloff would turn negative and pull the body in.
  if (radius > 0.0f && distance > radius) return;
  // Uses the distance to the real position, not the lowered one: radius 10 and distance 4 give
  // 0.6, so a force of 50 pushes with 30.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // A blast right at the centre pushes straight up rather than nowhere.
  const float length = glm::length(away);
  const Vec3 direction = length > 1e-6f ? away / length : kUp;
  addForce(direction * force * falloff, mode);
}

void Rigidbody::sleep() {
  sleeping_ = true;
  sleepRequest_ = SleepRequest::Sleep;
}

void Rigidbody::wakeUp() {
  sleeping_ = false;
  sleepRequest_ = SleepRequest::Wake;
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* world = physicsOf(*this)) world->attach(*this);
}

void Rigidbody::onDisable() {
  if (PhysicsWorld* world = physicsOf(*this)) world->detach(*this);
}

}  // namespace engine
