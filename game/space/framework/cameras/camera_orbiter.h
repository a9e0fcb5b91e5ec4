#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/world/held_subscription.h"

namespace game::zeltra {

class CameraEntity;
class CameraTarget;

// Circles a camera rig round a fixed point, looking at it, with the rig's own control switched off. Once
// started an orbit lasts until the scene ends.
class CameraOrbiter : public engine::ComponentOf<CameraOrbiter> {
 public:
  engine::Handle<CameraEntity> m_CameraEntity;  // the one on the same object unless set
  engine::Vec3 orbitTargetPosition{0.0f};
  engine::Vec3 orbitRotationAxis{0.0f, 1.0f, 0.0f};
  engine::Vec3 orbitOffset{0.0f, 3.0f, 10.0f};  // from the point, in the frame that looks along world forward
  float orbitSpeed = 20.0f;                     // degrees per second
  bool orbiting = false;

  void onStart() override;
  virtual void Orbit(engine::Vec3 point);
  void onPhysicsStep() override;

 protected:
  CameraEntity* entity();
};

// The camera's answer to the death of the vehicle it follows: it orbits the wreck.
class VehicleDeathCameraController : public engine::ComponentOf<VehicleDeathCameraController, CameraOrbiter> {
 public:
  Vehicle* TargetVehicle() const { return targetVehicle.get(); }

  void onStart() override;

 protected:
  engine::Handle<Vehicle> targetVehicle;

 private:
  void onTargetChanged(CameraTarget* target);

  HeldSubscription<Vehicle> vehicleDestroyed_{&Vehicle::onDestroyed};
};

}  // namespace game::zeltra
