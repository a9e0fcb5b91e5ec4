#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "game/space/framework/controls/conditions.h"

namespace game::zeltra {

class Vehicle;
class VehicleClass;

// The base of every control of the framework. Once initialised it runs InputUpdate each frame while it
// is enabled and its update conditions hold, and OnInputUpdateFailed on every other frame. The conditions
// are read only when the first two tests pass.
class GeneralInput : public engine::ComponentOf<GeneralInput> {
 public:
  bool activateInputAtStart = true;
  bool inputEnabled = true;
  Conditions inputUpdateConditions;
  bool debugInitialization = false;  // log how initialisation went

  bool Initialized() const { return initialized; }
  virtual bool InputEnabled() const { return inputEnabled; }

  void onCreate() override;
  void onStart() override;
  virtual void EnableInput() { inputEnabled = true; }
  virtual void DisableInput() { inputEnabled = false; }
  virtual bool Initialize() { return true; }
  virtual void InputUpdate() {}
  virtual void OnInputUpdateFailed() {}
  void onFrame() override;

 protected:
  // The engine's input service, or null when it has none (then no binding is ever pressed).
  const engine::Input* input() const;

  bool initialized = false;
};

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
