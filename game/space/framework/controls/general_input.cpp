/*
 * Gates every control behind one initialized flag: the start step or SetVehicle sets it from what
 * Initialize returns, and onFrame reads it before running InputUpdate.
 */
#include "game/space/framework/controls/general_input.h"

#include "engine/engine.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

const engine::Input* GeneralInput::input() const {
  return engine().system<engine::Input>();
}

void GeneralInput::onCreate() {
  // Prepares the conditions at creation, before onFrame evaluates them.
  inputUpdateConditions.Initialize(log());
}

void GeneralInput::onStart() {
  if (activateInputAtStart) initialized = Initialize();
}

void GeneralInput::onFrame() {
  if (initialized && InputEnabled() && inputUpdateConditions.ConditionsMet()) {
    InputUpdate();
  } else {
    OnInputUpdateFailed();
  }
}

void VehicleInput::onStart() {
  if (Vehicle* vehicle = startingVehicle.get()) SetVehicle(vehicle);
}

void VehicleInput::SetVehicle(Vehicle* vehicle) {
  // Cleared first, so a null or refused vehicle leaves the control off instead of still driving
  // the previous one.
  initialized = false;
  if (vehicle != nullptr) initialized = Initialize(*vehicle);
}

bool VehicleInput::Initialize(Vehicle& vehicle) {
  // Without the class restriction every vehicle is accepted and the list is not read.
  if (!specifyCompatibleVehicleClasses) return true;
  if (isCompatibleClass(compatibleVehicleClasses, vehicle.VehicleClass())) return true;
  if (debugInitialization)
    log().warning(typeName() + " failed to initialize. Vehicle is not a compatible vehicle class.");
  return false;
}

}  // namespace game::zeltra
