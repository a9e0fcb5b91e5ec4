/*
 * Logs a warning at creation for an anchor without a view, and changes nothing else.
 */
#include "game/space/framework/cameras/camera_view_target.h"

#include "engine/core/log.h"

namespace game::zeltra {

void CameraViewTarget::onCreate() {
  if (!cameraView) log().warning(kNoViewWarning);
}

}  // namespace game::zeltra
