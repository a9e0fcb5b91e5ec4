#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game::zeltra {

class CameraEntity;

// The arrow keys step a camera rig through its target's views: left back, right on.
class DemoCameraViewControls : public engine::ComponentOf<DemoCameraViewControls> {
 public:
  engine::Handle<CameraEntity> cameraEntity;

  void onFrame() override;
};

}  // namespace game::zeltra
