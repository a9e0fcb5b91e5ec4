#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/cameras/camera_view.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game::zeltra {

class CameraEntity;

struct SecondaryCameraViewSettings {
  engine::Handle<CameraView> view;
  bool copyFieldOfView = false;
};

// An extra camera of the rig (a cockpit overlay, say) that takes the main camera's field of view in the
// views its settings name.
class SecondaryCamera : public engine::ComponentOf<SecondaryCamera> {
 public:
  engine::Handle<zeltra::CameraEntity> cameraEntity;
  std::vector<SecondaryCameraViewSettings> viewSettings;

  engine::Camera* Camera() const;
  void CameraEntity(zeltra::CameraEntity* entity);

  void onCreate() override;
  void OnFieldOfViewChanged(float fieldOfView);

 private:
  engine::Handle<engine::Camera> m_Camera;
};

}  // namespace game::zeltra
