#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game::zeltra {

enum class LayerMaskSettingMode { Overwrite = 0, Include = 1, Exclude = 2 };

// Sets which layers a camera draws at its creation step: exactly the named ones, or the named ones added
// to or taken from what it draws. A name that is no layer of the game is logged and changes nothing.
class SetCameraLayerMask : public engine::ComponentOf<SetCameraLayerMask> {
 public:
  engine::Handle<engine::Camera> m_Camera;
  LayerMaskSettingMode settingMode = LayerMaskSettingMode::Overwrite;
  std::vector<std::string> layerNames;

  void onCreate() override;
};

}  // namespace game::zeltra
