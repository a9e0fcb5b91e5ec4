#include "game/player/controls/mouse_look2.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void MouseLook2::onStart() {
  // The angles read back in 0..360: a start pitched upwards reads near 360 and the first clamp takes it
  // to the downward limit. Scenes start it level or pitched down.
  const engine::Vec3 start = object().localEulerAngles();
  rotY = start.y;
  rotX = start.x;
  if (engine::Input* input = inputOf(*this)) {
    input->setPointerVisible(false);
    input->setPointerLocked(true);
  }
}

void MouseLook2::onFrame() {
  const engine::Input* input = inputOf(*this);
  const float dt = time().deltaTime;
  if (input != nullptr) {
    rotY += input->axis("Mouse X") * mouseSensitivity * dt;
    rotX -= input->axis("Mouse Y") * mouseSensitivity * dt;
  }
  rotX = std::clamp(rotX, -clampAngle, clampAngle);
  object().setRotation(engine::quatFromEuler({rotX, rotY, 0.0f}));
}

}  // namespace game
