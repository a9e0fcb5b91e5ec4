/*
 * Keeps a pilot, its vehicle and its input scripts in step. Entering a vehicle first leaves the
 * present one, then notifies the new one, ties the pilot's death to its destruction and hands it
 * to the inputs. Reviving takes the same path with no vehicle, so it raises the same events.
 */
#include "game/space/framework/vehicles/game_agent.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

bool isPlayersAgent(const GameAgent& agent) {
  return agent.isPlayer;
}

Vehicle* GameAgent::CurrentVehicle() const {
  return vehicle_->get();
}

void GameAgent::onCreate() {
  vehicleInputs_->clear();
  for (VehicleInput* input : object().getComponentsInChildren<VehicleInput>())
    vehicleInputs_->emplace_back(input);
}

void GameAgent::leaveCurrentVehicle() {
  // Works on a copy, so the loop stays valid if an input's reaction changes the agent's list.
  const std::vector<engine::Handle<VehicleInput>> inputs = *vehicleInputs_;
  for (const auto& i : inputs) {
    if (VehicleInput* input = i.get()) input->SetVehicle(nullptr);
  }
  Vehicle* old = vehicle_->get();
  if (old != nullptr) {
    old->OnExited(this);
    // Without this, the later destruction of a vehicle already left would still kill the agent.
    old->onDestroyed.unsubscribe(*killListener_);
  }
  onExitedVehicle.raise(old);
}

void GameAgent::EnterVehicle(Vehicle* vehicle) {
  // Tests the flag and not the handle: if the vehicle no longer exists, the inputs are still
  // released and the exit event is raised with null.
  if (*inVehicle_) leaveCurrentVehicle();
  *vehicle_ = engine::Handle<Vehicle>(vehicle);
  *inVehicle_ = vehicle != nullptr;
  if (vehicle != nullptr) {
    vehicle->OnEntered(this);
    *killListener_ = vehicle->onDestroyed.subscribe(*this, [this] { Kill(); });
    const std::vector<engine::Handle<VehicleInput>> inputs = *vehicleInputs_;
    for (const auto& i : inputs) {
      if (VehicleInput* input = i.get()) input->SetVehicle(vehicle);
    }
    const bool anyReady =
        std::any_of(inputs.begin(), inputs.end(),
                    [](const engine::Handle<VehicleInput>& i) { return i && i->Initialized(); });
    if (!anyReady) {
      log().warning("No compatible input scripts found for the " + vehicle->object().name() +
                    " vehicle in the " + object().name() +
                    " Game Agent's hierarchy. Please add one or more to control vehicle functionality.");
    }
  }
  onEnteredVehicle.raise(vehicle);
}

// Dying does not take the agent out of its vehicle; Revive does that.
void GameAgent::Kill() {
  isDead = true;
  onDied.raise();
}

void GameAgent::Revive() {
  EnterVehicle(nullptr);
  isDead = false;
  onRevived.raise();
}

}  // namespace game::zeltra
