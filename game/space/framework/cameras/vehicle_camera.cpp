/*
 * Keeps the followed vehicle in step with the camera target, whichever of SetVehicle or
 * SetCameraTarget is called.
 */
#include "game/space/framework/cameras/vehicle_camera.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void VehicleCamera::onStart() {
  CameraEntity::onStart();
  if (Vehicle* vehicle = startingTargetVehicle.get()) SetVehicle(vehicle);
}

void VehicleCamera::SetVehicle(Vehicle* vehicle) {
  if (vehicle == targetVehicle.get()) return;
  SetCameraTarget(vehicle != nullptr ? vehicle->object().getComponent<zeltra::CameraTarget>() : nullptr);
}

void VehicleCamera::SetCameraTarget(zeltra::CameraTarget* target) {
  // The old vehicle's subscription goes first, so its destruction can no longer unparent a camera
  // that has moved on.
  vehicleDestroyed_.detach();
  CameraEntity::SetCameraTarget(target);
  const zeltra::CameraTarget* now = CameraTarget();
  targetVehicle = engine::Handle<Vehicle>(now != nullptr ? now->object().getComponent<Vehicle>() : nullptr);
  vehicleDestroyed_.attach(*this, targetVehicle.get(), [this] { object().setParent(nullptr, true); });
  // Raised last, so listeners already find the new vehicle in TargetVehicle.
  onTargetVehicleChanged.raise(targetVehicle.get());
}

}  // namespace game::zeltra
