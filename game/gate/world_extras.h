#pragma once

#include <string>

#include "game/gate/world_gate_state.h"

namespace game {

// The home base's iris, beside its gate state: the shield that closes in front of the horizon.
struct IrisState {
  std::string IrisStatus;         // one of the flags::kIris... words
  bool CloseIrisAtStart = false;  // the one closing after an arrival has been started
  ObjectRef Iris;                 // its collider blocks the horizon while the iris is closed or closing
  SoundRef IrisOpen, IrisClose;
};
IrisState& irisState();

}  // namespace game
