/*
 * Passes a field of view on to the camera found on its own object in onCreate, provided the linked
 * camera entity is in a view whose settings ask for the copy.
 */
#include "game/space/framework/cameras/secondary_camera.h"

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"

namespace game::zeltra {

engine::Camera* SecondaryCamera::Camera() const {
  return m_Camera.get();
}

void SecondaryCamera::CameraEntity(zeltra::CameraEntity* entity) {
  cameraEntity = engine::Handle<zeltra::CameraEntity>(entity);
}

void SecondaryCamera::onCreate() {
  m_Camera = engine::Handle<engine::Camera>(object().getComponent<engine::Camera>());
}

// Before onCreate has found a camera, or without a linked entity, the change is dropped and not
// kept for later. A view with no matching entry leaves the camera as it was.
void SecondaryCamera::OnFieldOfViewChanged(float fieldOfView) {
  const zeltra::CameraEntity* entity = cameraEntity.get();
  engine::Camera* camera = m_Camera.get();
  if (entity == nullptr || camera == nullptr) return;
  const zeltra::CameraView* current = entity->CurrentView();
  for (const SecondaryCameraViewSettings& settings : viewSettings) {
    if (settings.view.get() == current && settings.copyFieldOfView) camera->fieldOfView = fieldOfView;
  }
}

}  // namespace game::zeltra
