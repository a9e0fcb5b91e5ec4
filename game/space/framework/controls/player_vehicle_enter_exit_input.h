#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class GameAgent;
class VehicleEnterExitManager;

// The player's key for boarding and leaving vehicles. It works through the enter/exit manager of the
// vehicle the pilot is in, and writes that manager's prompts every frame.
class PlayerVehicleEnterExitInput : public engine::ComponentOf<PlayerVehicleEnterExitInput, VehicleInput>,
                                    public BindingSource {
 public:
  engine::Handle<GameAgent> gameAgent;  // set in the scene
  bool prioritizeExiting = true;
  bool setEnterExitPrompts = true;
  CustomInput enterExitInput{"General Vehicle Controls", "Enter/Exit Vehicle", engine::Key::F};

  using VehicleInput::Initialize;
  // Needs an enter/exit manager on the vehicle; the vehicle's class is not checked.
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  void exitToChild(VehicleEnterExitManager& manager);
  void enterFirst(VehicleEnterExitManager& manager);

  engine::Handle<VehicleEnterExitManager> vehicleEnterExitManager;
};

}  // namespace game::zeltra
