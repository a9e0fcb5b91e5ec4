#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

class Vehicle;
class VehicleInput;

// A pilot, the player's or an AI's. Entering a vehicle points every vehicle input under the pilot at it;
// the pilot dies with its vehicle.
class GameAgent : public engine::ComponentOf<GameAgent> {
 public:
  bool isPlayer = false;
  bool isDead = false;

  Event<Vehicle*> onEnteredVehicle;  // also raised with none when the agent leaves for no vehicle
  Event<Vehicle*> onExitedVehicle;
  Event<> onDied;
  Event<> onRevived;

  Vehicle* CurrentVehicle() const;
  bool IsInVehicle() const { return *inVehicle_; }
  const std::vector<engine::Handle<VehicleInput>>& VehicleInputs() const { return *vehicleInputs_; }

  // The vehicle inputs under the agent, in hierarchy order.
  void onCreate() override;

  // Leaves the vehicle the agent is in (if any), then enters `vehicle`; with none it stays out of any.
  virtual void EnterVehicle(Vehicle* vehicle);
  virtual void Kill();
  // Out of any vehicle and alive again.
  virtual void Revive();

 private:
  void leaveCurrentVehicle();

  Fresh<std::vector<engine::Handle<VehicleInput>>> vehicleInputs_;
  Fresh<engine::Handle<Vehicle>> vehicle_;
  Fresh<bool> inVehicle_;
  Fresh<ListenerId> killListener_;
};

}  // namespace game::zeltra
