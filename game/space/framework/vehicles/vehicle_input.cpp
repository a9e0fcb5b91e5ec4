/*
 * Binds an input to a vehicle and decides whether it may run. SetVehicle drops the earlier result,
 * asks the virtual Initialize about the new vehicle and keeps the answer in initialized; onStart
 * goes the same way when a starting vehicle is set.
 */
#include "game/space/framework/vehicles/vehicle_input.h"

#include <string>

#include "engine/core/log.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

void VehicleInput::onStart() {
  if (Vehicle* vehicle = startingVehicle.get()) SetVehicle(vehicle);
}

void VehicleInput::SetVehicle(Vehicle* vehicle) {
  initialized = false;
  if (vehicle != nullptr) initialized = Initialize(*vehicle);
}

bool VehicleInput::Initialize(Vehicle& vehicle) {
  if (!specifyCompatibleVehicleClasses) return true;
  if (isCompatibleClass(compatibleVehicleClasses, vehicle.VehicleClass())) return true;
  if (debugInitialization)
    log().warning(typeName() + " failed to initialize. Vehicle is not a compatible vehicle class.");
  return false;
}

// Hands found back unchanged whether or not it logs, so an Initialize override can return this
// call's result directly.
bool VehicleInput::reportInitialization(bool found, std::string_view requiredComponent,
                                        std::string_view successNote) const {
  if (!debugInitialization) return found;
  if (found) {
    log().info(typeName() + std::string(successNote));
  } else {
    log().warning(typeName() + " failed to initialize - the required " + std::string(requiredComponent) +
                  " component was not found on the vehicle.");
  }
  return found;
}

}  // namespace game::zeltra
