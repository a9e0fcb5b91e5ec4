#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game::zeltra {

class Vehicle;

enum class LoadoutMenuState { VehicleSelection = 0, ModuleSelection = 1 };

// What the loadout menu has selected: the ship among those on show and, while modules are being
// chosen, one of its mounts (by its place in the ship's sorted mount list). -1 is no selection.
class LoadoutManager : public engine::ComponentOf<LoadoutManager> {
 public:
  static constexpr int kNoSelection = -1;

  LoadoutMenuState menuState = LoadoutMenuState::VehicleSelection;
  int selectedVehicleIndex = kNoSelection;
  int selectedModuleMountIndex = kNoSelection;
  std::vector<engine::Handle<Vehicle>> displayVehicles;

  // The selected ship on show, or none.
  Vehicle* SelectedDisplayVehicle() const;
};

}  // namespace game::zeltra
