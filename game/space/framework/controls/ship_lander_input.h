#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class HUDShipLander;
class ShipLander;

// The player's key for setting the ship down and lifting it off (L). It keeps the lander's HUD prompts
// naming the key, every frame.
class ShipLanderInput : public engine::ComponentOf<ShipLanderInput, VehicleInput>, public BindingSource {
 public:
  CustomInput landingInput{"General Controls", "Land/Take Off", engine::Key::L};

  ShipLander* Lander() const { return shipLander.get(); }

  using VehicleInput::Initialize;
  // Needs a lander somewhere on the vehicle; its HUD prompt is optional.
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  engine::Handle<ShipLander> shipLander;
  engine::Handle<HUDShipLander> hudShipLander;
};

}  // namespace game::zeltra
