#pragma once

#include "engine/scene/component.h"

namespace game::zeltra {

// Ends the program (bound to a menu button); the program's loop stops after the frame.
class ApplicationQuit : public engine::ComponentOf<ApplicationQuit> {
 public:
  void Quit();
};

}  // namespace game::zeltra
