/*
 * One key toggles the ship between landed and launched, with the lander's own state deciding which
 * way a press goes. Initialize finds the lander and its HUD prompt among the vehicle's components,
 * and InputUpdate then refreshes the prompt and passes the press on.
 */
#include "game/space/framework/controls/ship_lander_input.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/hud_ship_lander.h"
#include "game/space/framework/vehicles/ship_lander.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

bool ShipLanderInput::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  shipLander = engine::Handle<ShipLander>(vehicle.object().getComponentInChildren<ShipLander>());
  hudShipLander = engine::Handle<HUDShipLander>(vehicle.object().getComponentInChildren<HUDShipLander>());
  // Only the lander decides success; a null HUD handle merely makes InputUpdate skip the prompts.
  return reportInitialization(static_cast<bool>(shipLander), "ShipLander");
}

void ShipLanderInput::InputUpdate() {
  if (HUDShipLander* prompt = hudShipLander.get()) {
    const std::string key = landingInput.GetInputAsString();
    prompt->SetPrompts("PRESS " + key + " TO LAUNCH", "PRESS " + key + " TO LAND");
  }
  if (!shipLander) return;  // gone with its ship since it was bound
  ShipLander& lander = *shipLander;
  const bool pressed = landingInput.Down(input());
  // The state is tested before acting and the branches exclude each other, so one press cannot
  // land and launch in the same frame. In a state other than these two the press does nothing.
  if (lander.CurrentState() == ShipLanderState::Launched) {
    if (pressed) lander.Land();
  } else if (lander.CurrentState() == ShipLanderState::Landed) {
    if (pressed) lander.Launch();
  }
}

void ShipLanderInput::ListBindings(std::vector<const CustomInput*>& bindings) const {
  bindings.push_back(&landingInput);
}

}  // namespace game::zeltra
