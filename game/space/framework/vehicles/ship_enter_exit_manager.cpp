/*
 * Finds a lander among the object's children when none is set, and may launch it once the base
 * class has recorded the child that entered.
 */
#include "game/space/framework/vehicles/ship_enter_exit_manager.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/ship_lander.h"

namespace game::zeltra {

void ShipEnterExitManager::onCreate() {
  VehicleEnterExitManager::onCreate();
  if (!shipLander) shipLander = engine::Handle<ShipLander>(object().getComponentInChildren<ShipLander>());
}

void ShipEnterExitManager::OnChildEntered(VehicleEnterExitManager& child) {
  VehicleEnterExitManager::OnChildEntered(child);
  // Launch ignores a ship that is not landed.
  if (ShipLander* lander = shipLander.get(); lander != nullptr && launchShipOnChildEnter) lander->Launch();
}

}  // namespace game::zeltra
