#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// What the controls of a vehicle ask of its engines, per axis: steering (pitch x, yaw y, roll z, each
// -1..1), movement (strafe x, strafe y, throttle z, within the engines' limits) and boost (-1..1). While
// controls are disabled (a camera or a warp holds the vehicle) the inputs are ignored. When the last
// occupant leaves the vehicle every input falls back to zero, so a ship left alone drifts to a stop.
class Engines : public engine::ComponentOf<Engines> {
 public:
  bool enginesActivated = true;  // false: the engines push nothing
  bool controlsDisabled = false;
  engine::Vec3 minMovementInputs{-1.0f, -1.0f, -1.0f};
  engine::Vec3 maxMovementInputs{1.0f, 1.0f, 1.0f};

  engine::Vec3 SteeringInputs() const { return steeringInputs; }
  engine::Vec3 MovementInputs() const { return movementInputs; }
  engine::Vec3 BoostInputs() const { return boostInputs; }

  void onCreate() override;

  virtual void SetSteeringInputs(engine::Vec3 inputs);
  virtual void SetMovementInputs(engine::Vec3 inputs);
  virtual void SetBoostInputs(engine::Vec3 inputs);
  // All three back to zero, whether controls are disabled or not.
  void ClearInputs();

 protected:
  engine::Vec3 steeringInputs{0.0f};
  engine::Vec3 movementInputs{0.0f};
  engine::Vec3 boostInputs{0.0f};
};

// Engines that fly a rigid body in space (no gravity wanted). Each physics step pushes the body along
// its own axes by movement and boost, turns it by steering, and holds it back by a drag of its own per
// axis, so that under a steady input it settles:
//   top speed along an axis = (movement force + boost force) / (mass x movement drag),
//   top turn rate about an axis = steering acceleration / steering drag.
// Forces are in newtons at full input, steering in degrees per second squared at full input (turned
// into torque through the body's inertia, so a ship turns alike whatever its shape), drags in 1/s.
// Boost is paid for by the boost handlers every frame it is used; when one of them cannot pay, boost
// stops.
class VehicleEngines3D : public engine::ComponentOf<VehicleEngines3D, Engines> {
 public:
  engine::Vec3 maxMovementForces{20.0f, 20.0f, 40.0f};
  engine::Vec3 maxBoostForces{0.0f, 0.0f, 40.0f};
  engine::Vec3 maxSteeringAccelerations{180.0f, 180.0f, 360.0f};
  engine::Vec3 movementDrag{2.0f, 2.0f, 1.0f};
  engine::Vec3 steeringDrag{3.0f, 3.0f, 3.0f};
  std::vector<ResourceHandler> boostResourceHandlers;

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // Zero instead of `inputs` when a boost handler cannot pay for one use now.
  void SetBoostInputs(engine::Vec3 inputs) override;

  engine::Rigidbody* Body() const { return body_->get(); }

 private:
  bool boostAffordable() const;

  Fresh<engine::Handle<engine::Rigidbody>> body_;
};

}  // namespace game::zeltra
