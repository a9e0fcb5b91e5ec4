/*
 * Passes arrow keys to the assigned camera rig each frame, doing nothing without a rig or an input
 * system.
 */
#include "game/space/framework/cameras/demo_camera_view_controls.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/space/framework/cameras/camera_entity.h"

namespace game::zeltra {

void DemoCameraViewControls::onFrame() {
  const engine::Input* in = engine().system<engine::Input>();
  CameraEntity* entity = cameraEntity.get();
  if (in == nullptr || entity == nullptr) return;
  // The two checks are independent: both keys in one frame make both calls, back first.
  if (in->keyDown(engine::Key::LeftArrow)) entity->CycleCameraView(false);
  if (in->keyDown(engine::Key::RightArrow)) entity->CycleCameraView(true);
}

}  // namespace game::zeltra
