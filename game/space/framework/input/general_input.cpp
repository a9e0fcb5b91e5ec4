/*
 * Runs a control's frame step behind three gates: initialised, enabled, conditions met. onCreate
 * prepares the conditions' links, which must happen before onFrame reads them.
 */
#include "game/space/framework/input/general_input.h"

#include "engine/engine.h"

namespace game::zeltra {

const engine::Input* GeneralInput::input() const {
  return engine().system<engine::Input>();
}

void GeneralInput::onCreate() {
  inputUpdateConditions.Initialize(log());
}

void GeneralInput::onStart() {
  // With activateInputAtStart off, the flag stays false until a derived class sets it.
  if (activateInputAtStart) initialized = Initialize();
}

void GeneralInput::onFrame() {
  if (initialized && InputEnabled() && inputUpdateConditions.ConditionsMet()) {
    InputUpdate();
  } else {
    OnInputUpdateFailed();
  }
}

}  // namespace game::zeltra
