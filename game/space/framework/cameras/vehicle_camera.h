#pragma once

#include "engine/core/handle.h"
#include "game/shared/event.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/world/held_subscription.h"

namespace game::zeltra {

// The camera rig for vehicles: it follows a vehicle through the vehicle's camera target, and lets go of
// any parent when that vehicle is destroyed.
class VehicleCamera : public engine::ComponentOf<VehicleCamera, CameraEntity> {
 public:
  // The game has no manager of a focused vehicle to link to; scenes point the camera at the vehicle the
  // player's pilot enters (SetVehicle) instead.
  bool linkToGameAgentManager = true;
  engine::Handle<Vehicle> startingTargetVehicle;
  Event<Vehicle*> onTargetVehicleChanged;

  Vehicle* TargetVehicle() const { return targetVehicle.get(); }

  void onStart() override;
  void SetCameraTarget(zeltra::CameraTarget* target) override;
  // Follows the vehicle's camera target (none without a vehicle); the vehicle now followed again does
  // nothing.
  virtual void SetVehicle(Vehicle* vehicle);

 protected:
  engine::Handle<Vehicle> targetVehicle;

 private:
  HeldSubscription<Vehicle> vehicleDestroyed_{&Vehicle::onDestroyed};
};

}  // namespace game::zeltra
