#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class FirstPersonCharacterController;

// The player's walking, strafing, running and jumping, for a vehicle that is a first-person character.
// Any vehicle with the character controller on its own object will do: the class list is not consulted.
class PlayerFirstPersonCharacterInput
    : public engine::ComponentOf<PlayerFirstPersonCharacterInput, VehicleInput>,
      public BindingSource {
 public:
  static constexpr const char* kGroup = "First Person Character";

  bool enableVerticalStrafeInput = false;
  CustomInput walkForwardBackwardAxisInput{kGroup, "Walk", std::string("Vertical")};
  CustomInput strafeHorizontalAxisInput{kGroup, "Strafe", std::string("Horizontal")};
  CustomInput strafeVerticalInput{kGroup, "Strafe", std::string("Vertical")};
  CustomInput runInput{kGroup, "Run", engine::Key::LeftShift};
  CustomInput jumpInput{kGroup, "Jump", engine::Key::Space};

  FirstPersonCharacterController* CharacterController() const { return characterController.get(); }

  using VehicleInput::Initialize;
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  engine::Handle<FirstPersonCharacterController> characterController;
};

}  // namespace game::zeltra
