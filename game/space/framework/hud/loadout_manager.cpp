/*
 * Turns the menu's selected index into a ship pointer, giving null for -1 or an index past the
 * displayed list.
 */
#include "game/space/framework/hud/loadout_manager.h"

#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

Vehicle* LoadoutManager::SelectedDisplayVehicle() const {
  if (selectedVehicleIndex < 0 || selectedVehicleIndex >= static_cast<int>(displayVehicles.size()))
    return nullptr;
  return displayVehicles[static_cast<std::size_t>(selectedVehicleIndex)].get();
}

}  // namespace game::zeltra
