#pragma once

#include "engine/scene/component.h"

namespace game {

// Turns its own object with the mouse: yaw free, pitch held within clampAngle either way. It writes the
// world rotation, so a turned parent does not add to it.
class MouseLook2 : public engine::ComponentOf<MouseLook2> {
 public:
  float mouseSensitivity = 100.0f;  // degrees per second per unit of mouse axis
  float clampAngle = 80.0f;         // degrees
  float rotY = 0.0f;
  float rotX = 0.0f;

  void onStart() override;
  void onFrame() override;
};

}  // namespace game
