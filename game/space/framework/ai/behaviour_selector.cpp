/*
 * Lets a list of AI behaviours compete for one vehicle, with the list order as priority.
 * Initialize hands the vehicle to each behaviour, then every InputUpdate tries them from the front
 * until one reports that it acted. SetSelection starts that one and stops the others.
 */
#include "game/space/framework/ai/behaviour_selector.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/engines.h"

namespace game::zeltra {

void BehaviourSelector::onStart() {
  VehicleInput::onStart();
  for (const engine::Handle<AIVehicleBehaviour>& entry : behaviours) {
    const AIVehicleBehaviour* behaviour = entry.get();
    if (behaviour == nullptr || !behaviour->updateEveryFrame) continue;
    log().error("Behaviour " + behaviour->object().name() +
                " is set to 'Update Every Frame' while managed by a Behaviour Selector. Remove it from the "
                "Behaviour Selector's Behaviours list or uncheck this setting in the inspector.");
  }
}

bool BehaviourSelector::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  const bool hasEngines = vehicle.object().getComponentInChildren<VehicleEngines3D>() != nullptr;
  if (!reportInitialization(hasEngines, "VehicleEngines3D")) return false;
  // Reached only once the base class and the engine check accept the vehicle. A behaviour that
  // refuses it does not fail the selector; its own update is expected to return false.
  for (const engine::Handle<AIVehicleBehaviour>& entry : behaviours) {
    if (AIVehicleBehaviour* behaviour = entry.get()) behaviour->SetVehicle(&vehicle);
  }
  return true;
}

void BehaviourSelector::InputUpdate() {
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    AIVehicleBehaviour* behaviour = behaviours[i].get();
    if (behaviour == nullptr || !behaviour->BehaviourUpdate()) continue;
    // Selection changes only when the winner does, so a behaviour that keeps winning is not
    // restarted each time. If none acts, the previous index stays.
    if (static_cast<int>(i) != currentBehaviourIndex) SetSelection(static_cast<int>(i));
    return;
  }
}

void BehaviourSelector::SetSelection(int index) {
  if (index < 0 || index >= static_cast<int>(behaviours.size())) return;
  currentBehaviourIndex = index;
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    AIVehicleBehaviour* behaviour = behaviours[i].get();
    if (behaviour == nullptr) continue;
    if (static_cast<int>(i) == index) {
      behaviour->StartBehaviour();
    } else {
      behaviour->StopBehaviour();
    }
  }
}

}  // namespace game::zeltra
