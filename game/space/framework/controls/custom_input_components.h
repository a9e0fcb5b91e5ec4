#pragma once

#include <vector>

#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

// Free-form bindings wired in the scene: each frame every item raises its notifications.
class CustomInputGeneric : public engine::ComponentOf<CustomInputGeneric, GeneralInput> {
 public:
  std::vector<CustomInputEventItem> inputItems;

  void InputUpdate() override;
};

// The same for the vehicle the pilot sits in, so the bindings work only while aboard. Keys and buttons
// raise their edges; an axis reports its smoothed value (the item's raw setting is not read here).
class CustomVehicleInput : public engine::ComponentOf<CustomVehicleInput, VehicleInput> {
 public:
  std::vector<CustomInputEventItem> inputItems;

  void InputUpdate() override;
};

}  // namespace game::zeltra
