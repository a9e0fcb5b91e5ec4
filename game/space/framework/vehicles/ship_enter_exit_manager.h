#pragma once

#include "engine/core/handle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"

namespace game::zeltra {

class ShipLander;

// A ship's boarding that can lift the ship off as soon as a pilot climbs in.
class ShipEnterExitManager : public engine::ComponentOf<ShipEnterExitManager, VehicleEnterExitManager> {
 public:
  engine::Handle<ShipLander> shipLander;  // the ship's own when the scene sets none
  bool launchShipOnChildEnter = false;

  void onCreate() override;
  void OnChildEntered(VehicleEnterExitManager& child) override;
};

}  // namespace game::zeltra
