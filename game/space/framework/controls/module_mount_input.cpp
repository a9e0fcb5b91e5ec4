/*
 * Applies the player's module choices to the vehicle's mounts that carry the configured ID.
 * Initialize stores the vehicle, and each InputUpdate polls the cycle bindings first and the
 * direct selections after them. Both go through forMatchingMounts, which does nothing without a
 * vehicle.
 */
#include "game/space/framework/controls/module_mount_input.h"

#include "engine/core/log.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

template <class Each>
void forMatchingMounts(Vehicle* vehicle, const std::string& id, Each each) {
  if (vehicle == nullptr) return;
  for (const auto& m : vehicle->ModuleMounts()) {
    // Several mounts may share the ID, and each of them gets the call; empty handles are skipped.
    if (ModuleMount* mount = m.get(); mount != nullptr && mount->ID() == id) each(*mount);
  }
}

}  // namespace

bool ModuleMountInput::Initialize(Vehicle& v) {
  if (!VehicleInput::Initialize(v)) return false;
  // Stored only after the base accepts the vehicle, so a refusal leaves this handle as it was.
  vehicle = engine::Handle<Vehicle>(&v);
  return true;
}

void ModuleMountInput::InputUpdate() {
  forMatchingMounts(vehicle.get(), moduleMountID, [this](ModuleMount&) { log().info("Found module"); });
  const engine::Input* in = input();
  if (cycleForwardInput && cycleForwardInput->Down(in)) Cycle(true);
  if (cycleBackwardInput && cycleBackwardInput->Down(in)) Cycle(false);
  for (const ModuleSelectionInput& selection : moduleSelectionInputs) {
    if (!selection.input.Down(in)) continue;
    const int index = selection.moduleIndex;
    forMatchingMounts(vehicle.get(), moduleMountID,
                      [index](ModuleMount& mount) { mount.MountModule(index); });
  }
}

void ModuleMountInput::Cycle(bool isForward) {
  forMatchingMounts(vehicle.get(), moduleMountID,
                    [isForward](ModuleMount& mount) { mount.Cycle(isForward); });
}

void ModuleMountInput::ListBindings(std::vector<const CustomInput*>& bindings) const {
  // The pointers aim into this component, so they must not outlive it.
  if (cycleForwardInput) bindings.push_back(&*cycleForwardInput);
  if (cycleBackwardInput) bindings.push_back(&*cycleBackwardInput);
}

}  // namespace game::zeltra
