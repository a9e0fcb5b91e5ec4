/*
 * Each frame the key is read, the manager's prompts are rewritten if asked for, and at most one
 * move is made: out to the child vehicle or into the first enterable one. Every move has two
 * halves, the manager changing its own state and the game agent being put in the vehicle picked
 * beforehand. Initialize has to find the manager before InputUpdate runs, since that dereferences
 * it directly.
 */
#include "game/space/framework/controls/player_vehicle_enter_exit_input.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"

namespace game::zeltra {

bool PlayerVehicleEnterExitInput::Initialize(Vehicle& vehicle) {
  vehicleEnterExitManager = engine::Handle<VehicleEnterExitManager>(
      vehicle.object().getComponentInChildren<VehicleEnterExitManager>());
  return reportInitialization(static_cast<bool>(vehicleEnterExitManager), "VehicleEnterExitManager");
}

// The child is looked up before the manager exits, so the agent's destination does not depend on
// what ExitToChild leaves in the manager. Without a child the agent is handed null.
void PlayerVehicleEnterExitInput::exitToChild(VehicleEnterExitManager& manager) {
  Vehicle* child = manager.Child() != nullptr ? manager.Child()->GetVehicle() : nullptr;
  manager.ExitToChild();
  gameAgent->EnterVehicle(child);
}

// Requires a non-empty list, which InputUpdate checks before calling. The target is taken before
// EnterParent runs, for the same reason as in exitToChild.
void PlayerVehicleEnterExitInput::enterFirst(VehicleEnterExitManager& manager) {
  const auto enterable = manager.EnterableVehicles();
  Vehicle* target = enterable.front()->GetVehicle();
  manager.EnterParent(0);
  gameAgent->EnterVehicle(target);
}

void PlayerVehicleEnterExitInput::InputUpdate() {
  VehicleEnterExitManager& manager = *vehicleEnterExitManager;
  if (setEnterExitPrompts) {
    const std::string key = enterExitInput.GetInputAsString();
    manager.SetPrompts("PRESS " + key + " TO ENTER", "PRESS " + key + " TO EXIT");
  }
  const bool pressed = enterExitInput.Down(input());
  // The flag matters only when both moves are possible: true exits, false enters. The else-if
  // chain stops one press from doing both.
  if (prioritizeExiting) {
    if (manager.CanExitToChild()) {
      if (pressed) exitToChild(manager);
    } else if (!manager.EnterableVehicles().empty() && pressed) {
      enterFirst(manager);
    }
  } else {
    if (!manager.EnterableVehicles().empty()) {
      if (pressed) enterFirst(manager);
    } else if (manager.CanExitToChild() && pressed) {
      exitToChild(manager);
    }
  }
}

void PlayerVehicleEnterExitInput::ListBindings(std::vector<const CustomInput*>& bindings) const {
  bindings.push_back(&enterExitInput);
}

}  // namespace game::zeltra
