/*
 * Turns a list of layer names into a bit mask once, at creation, and combines it with the camera's
 * culling mask as settingMode says.
 */
#include "game/space/framework/cameras/set_camera_layer_mask.h"

#include <cstdint>

#include "engine/core/log.h"
#include "game/core/scene_contract.h"

namespace game::zeltra {

void SetCameraLayerMask::onCreate() {
  std::uint32_t named = 0;
  for (const std::string& name : layerNames) {
    if (const std::optional<int> layer = layers::layerNamed(name)) {
      // One bit per layer number: layer 3 sets bit value 8, and a repeated name changes nothing.
      named |= std::uint32_t{1} << static_cast<unsigned>(*layer);
    } else {
      log().error(
          "Cannot add layer '" + name +
          "' to the camera culling mask because it doesn't exist. Please add this layer to your project "
          "before running the scene.");
    }
  }
  engine::Camera* camera = m_Camera.get();
  if (camera == nullptr) return;
  switch (settingMode) {
    case LayerMaskSettingMode::Overwrite:
      // With no valid name the mask becomes 0, whereas the other two modes then leave it
      // unchanged.
      camera->cullingMask = named;
      break;
    case LayerMaskSettingMode::Include:
      camera->cullingMask |= named;
      break;
    default:
      camera->cullingMask &= ~named;
      break;
  }
}

}  // namespace game::zeltra
