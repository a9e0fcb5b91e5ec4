#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/ai/ai_vehicle_behaviour.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

// An AI pilot's control: each frame it offers the frame to its behaviours in priority order and runs the
// first that takes it, stopping the rest when the choice changes. Its behaviours must leave
// `updateEveryFrame` off, or they would run twice.
class BehaviourSelector : public engine::ComponentOf<BehaviourSelector, VehicleInput> {
 public:
  std::vector<engine::Handle<AIVehicleBehaviour>> behaviours;
  int currentBehaviourIndex = -1;

  void onStart() override;
  using VehicleInput::Initialize;
  // Needs the vehicle's engines; hands the vehicle to every behaviour.
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;
  // Starts the behaviour at `index` and stops every other one; an index off the list is ignored.
  void SetSelection(int index);
};

}  // namespace game::zeltra
