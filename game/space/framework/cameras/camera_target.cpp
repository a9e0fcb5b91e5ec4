/*
 * Links a followed object to the camera rig that follows it. Creation gathers the rigid body, the
 * ordered anchors and the components that want to know the rig. SetCamera later stores the rig,
 * tells those components and then raises the events, so listeners find the users already updated.
 */
#include "game/space/framework/cameras/camera_target.h"

#include "engine/camera/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/world/sorted_insert.h"

namespace game::zeltra {

zeltra::CameraEntity* CameraTarget::CameraEntity() const {
  return cameraEntity->get();
}

engine::Rigidbody* CameraTarget::Rigidbody() const {
  return rigidbody_->get();
}

void CameraTarget::onCreate() {
  if (!lookTarget) lookTarget = object().handle();
  *rigidbody_ = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
  cameraViewTargets->clear();
  for (CameraViewTarget* viewTarget : object().getComponentsInChildren<CameraViewTarget>()) {
    // Indexes 1, 0, 1 on A, B, C give B, C, A: C goes right after B, the last smaller one, and so
    // ahead of A.
    insertAfterLastSmaller(*cameraViewTargets, *viewTarget,
                           [](const CameraViewTarget& v) { return v.sortingIndex; });
  }
  cameraEntityUsers->clear();
  for (ICameraEntityUser* user : object().getComponentsInChildren<ICameraEntityUser>(true)) {
    // The list holds component handles, so a user that is not a component is left out.
    if (auto* component = dynamic_cast<engine::Component*>(user)) cameraEntityUsers->emplace_back(component);
  }
}

void CameraTarget::SetCamera(zeltra::CameraEntity* entity) {
  *cameraEntity = engine::Handle<zeltra::CameraEntity>(entity);
  // A copy, so that a user changing the list from its callback cannot invalidate this loop.
  const std::vector<engine::Handle<engine::Component>> users = *cameraEntityUsers;
  for (const auto& u : users) {
    if (auto* user = dynamic_cast<ICameraEntityUser*>(u.get())) user->SetCameraEntity(entity);
  }
  onCameraEntityTargeting.raise(entity);
  onCameraTargeting.raise(entity != nullptr ? entity->MainCamera() : nullptr);
  if (entity != nullptr) {
    onCameraFollowing.raise();
  } else {
    onCameraStoppedFollowing.raise();
  }
}

}  // namespace game::zeltra
