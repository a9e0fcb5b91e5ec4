#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class Vehicle;

// A binding that mounts the module at `moduleIndex` directly.
struct ModuleSelectionInput {
  int moduleIndex = 0;
  CustomInput input;
};

// Cycles or picks the module on every mount of the vehicle whose ID is `moduleMountID`. The cycle
// bindings exist only when the scene gives them.
class ModuleMountInput : public engine::ComponentOf<ModuleMountInput, VehicleInput>, public BindingSource {
 public:
  std::string moduleMountID;
  std::optional<CustomInput> cycleForwardInput;
  std::optional<CustomInput> cycleBackwardInput;
  std::vector<ModuleSelectionInput> moduleSelectionInputs;

  using VehicleInput::Initialize;
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;
  virtual void Cycle(bool isForward);

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  engine::Handle<Vehicle> vehicle;
};

}  // namespace game::zeltra
