#pragma once

#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "game/space/framework/input/conditions.h"

namespace game::zeltra {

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

}  // namespace game::zeltra
