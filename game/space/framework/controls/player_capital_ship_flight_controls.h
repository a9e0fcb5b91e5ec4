#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/ai/pid_controller.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class VehicleEngines3D;

// A large ship steered like one at sea: the player turns it left and right, sets the throttle, strafes and
// boosts, while the steering controller cancels any pitch and bank so that the hull stays level.
class PlayerCapitalShipFlightControls
    : public engine::ComponentOf<PlayerCapitalShipFlightControls, VehicleInput>,
      public BindingSource {
 public:
  static constexpr const char* kGroup = "Capital Ships";

  CustomInput yawInput{kGroup, "Rotate Horizontally", std::string("Roll")};  // positive turns left
  float throttleSensitivity = 0.5f;  // per second while a throttle key is held
  CustomInput throttleUpInput{kGroup, "Throttle Up", engine::Key::Z};
  CustomInput throttleDownInput{kGroup, "Throttle Down", engine::Key::X};
  CustomInput strafeVerticalInput{kGroup, "Strafe Vertical", std::string("Strafe Vertical")};
  CustomInput strafeHorizontalInput{kGroup, "Strafe Horizontal", std::string("Strafe Horizontal")};
  CustomInput boostInput{kGroup, "Boost", engine::Key::Tab};
  ShipPIDController shipPIDController;  // only its steering controller is used

  VehicleEngines3D* Engines() const;

  using VehicleInput::Initialize;
  // Needs the vehicle's engines.
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override { SetControlValues(); }
  void SetControlValues();

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  engine::Handle<VehicleEngines3D> engines;
};

}  // namespace game::zeltra
