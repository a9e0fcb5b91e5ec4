#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/input/general_input.h"

namespace game::zeltra {

class Vehicle;
class VehicleClass;

// A control that drives the vehicle its pilot sits in. It is pointed at a vehicle by SetVehicle: by its
// pilot on entering and leaving, or at start when it has a starting vehicle; it does not consult
// activateInputAtStart.
class VehicleInput : public engine::ComponentOf<VehicleInput, GeneralInput> {
 public:
  engine::Handle<Vehicle> startingVehicle;
  bool specifyCompatibleVehicleClasses = false;
  std::vector<engine::Handle<zeltra::VehicleClass>> compatibleVehicleClasses;

  void onStart() override;
  // None leaves the input uninitialised.
  virtual void SetVehicle(Vehicle* vehicle);
  using GeneralInput::Initialize;
  // The class check; inputs that need more of the vehicle call it first.
  virtual bool Initialize(Vehicle& vehicle);

 protected:
  static constexpr std::string_view kSuccessfullyInitialized = " successfully initialized.";
  // An input that needs `requiredComponent` on its vehicle says, when debugInitialization is set, that it
  // was missing (a warning) or, after the class name, `successNote`. Returns `found`.
  bool reportInitialization(bool found, std::string_view requiredComponent,
                            std::string_view successNote = kSuccessfullyInitialized) const;
};

}  // namespace game::zeltra
