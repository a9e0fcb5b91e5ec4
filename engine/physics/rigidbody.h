#pragma once

#include <cstdint>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

// Axes a body may not move along or turn about, in world space.
enum class Freeze : std::uint8_t {
  None = 0,
  PositionX = 1 << 0,
  PositionY = 1 << 1,
  PositionZ = 1 << 2,
  RotationX = 1 << 3,
  RotationY = 1 << 4,
  RotationZ = 1 << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(Freeze set, Freeze axis) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

// A simulated body: the colliders on its object and on its children move with it. The component holds the
// state between physics steps: what is set here reaches the simulation at the next step, and what the
// step computes (pose, velocities, sleep) is written back after it. The centre of mass is the object's
// origin.
class Rigidbody final : public ComponentOf<Rigidbody> {
 public:
  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear and angular drag, 1/s: each step divides the velocity by (1 + drag * step).
  float drag() const { return drag_; }
  void setDrag(float drag) { drag_ = drag; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag) { angularDrag_ = drag; }
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // A kinematic body follows its object's transform and pushes others; forces do not move it.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  Freeze constraints() const { return constraints_; }
  void setConstraints(Freeze constraints);
  // A fast body (a bullet) sweeps its path each step and stops at what it would pass through, instead
  // of being moved in one jump that may leave a thin collider behind it untouched.
  bool continuous() const { return continuous_; }
  void setContinuous(bool continuous);

  // Setting a velocity replaces it (what forces add since the last step still acts in the next one).
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 velocity);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 velocity);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that fades linearly to nothing at `radius` (a radius of 0 or less does not
  // fade). The upwards modifier lowers the apparent centre of the blast, which lifts the body.
  void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Principal moments of inertia about the object's own axes (kg m^2), as the simulation worked them out
  // from the colliders and the mass. Zero until the body has been through a step, and for a kinematic body.
  Vec3 inertia() const { return inertia_; }

  bool isSleeping() const { return sleeping_; }
  void sleep();
  void wakeUp();

  // Moves on with every change the simulation has to take over (mass, gravity, kinematic, constraints).
  std::uint64_t settingsRevision() const { return settingsRevision_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  enum class SleepRequest : std::uint8_t { None, Sleep, Wake };

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Freeze constraints_ = Freeze::None;
  bool continuous_ = false;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 inertia_{0.0f};
  bool velocitySet_ = false;
  // Accumulated until the next step, then cleared.
  Vec3 force_{0.0f};
  Vec3 torque_{0.0f};
  Vec3 impulse_{0.0f};
  Vec3 angularImpulse_{0.0f};
  bool sleeping_ = false;
  SleepRequest sleepRequest_ = SleepRequest::None;
  std::uint64_t settingsRevision_ = 0;

  void settingsChanged() {
    ++settingsRevision_;
    notePhysicsRebuild();
  }
};

}  // namespace engine
