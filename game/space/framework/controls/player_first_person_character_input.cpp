/*
 * Feeds walking, strafing, running and jumping from the bindings to a character controller.
 * Initialize looks for the controller on the vehicle's object and keeps a handle to it;
 * InputUpdate then passes the values on, and does nothing once the controller is gone.
 */
#include "game/space/framework/controls/player_first_person_character_input.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/first_person_character_controller.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

bool PlayerFirstPersonCharacterInput::Initialize(Vehicle& vehicle) {
  characterController = engine::Handle<FirstPersonCharacterController>(
      vehicle.object().getComponent<FirstPersonCharacterController>());
  return reportInitialization(static_cast<bool>(characterController), "FirstPersonCharacterController");
}

void PlayerFirstPersonCharacterInput::InputUpdate() {
  if (!characterController) return;  // gone with its body since it was bound
  FirstPersonCharacterController& character = *characterController;
  const engine::Input* in = input();
  // Off means 0 rather than the binding's value: by default it reads the same Vertical axis as
  // walking, so walking forward would also feed the vertical movement.
  const float vertical = enableVerticalStrafeInput ? strafeVerticalInput.FloatValue(in) : 0.0f;
  character.SetMovementInputs(strafeHorizontalAxisInput.FloatValue(in), vertical,
                              walkForwardBackwardAxisInput.FloatValue(in));
  if (jumpInput.Down(in)) character.Jump();
  // Sent on every update, so running ends once the key is no longer pressed.
  character.SetRunning(runInput.Pressed(in));
}

void PlayerFirstPersonCharacterInput::ListBindings(std::vector<const CustomInput*>& bindings) const {
  // Every binding field, the vertical strafe's too, whether or not it is read.
  bindings.insert(bindings.end(), {&walkForwardBackwardAxisInput, &strafeHorizontalAxisInput,
                                   &strafeVerticalInput, &runInput, &jumpInput});
}

}  // namespace game::zeltra
