#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace game::zeltra {

class CameraEntity;
class CameraViewTarget;

using OnCameraEntityTargetingEventHandler = Event<CameraEntity*>;  // the entity now following, or none
using OnCameraTargetingEventHandler = Event<engine::Camera*>;      // that entity's camera, or none

// A component that needs to know which camera entity follows its object.
class ICameraEntityUser {
 public:
  virtual ~ICameraEntityUser() = default;
  virtual void SetCameraEntity(CameraEntity* entity) = 0;
};

// What a camera entity follows: an object with its anchors (view targets), sorted at creation, and the
// point from which the camera keeps itself out of walls.
class CameraTarget : public engine::ComponentOf<CameraTarget> {
 public:
  engine::Handle<engine::SceneObject> lookTarget;  // the object itself unless set
  OnCameraEntityTargetingEventHandler onCameraEntityTargeting;
  OnCameraTargetingEventHandler onCameraTargeting;
  Event<> onCameraFollowing;
  Event<> onCameraStoppedFollowing;

  zeltra::CameraEntity* CameraEntity() const;
  const std::vector<engine::Handle<CameraViewTarget>>& CameraViewTargets() const {
    return *cameraViewTargets;
  }
  engine::SceneObject* LookTarget() const { return lookTarget.get(); }
  engine::Rigidbody* Rigidbody() const;

  // Finds the object's rigid body, sorts the view targets of the hierarchy by their index (equal indexes
  // end up in reverse hierarchy order) and gathers its camera-entity users, inactive ones too.
  void onCreate() override;
  // Called by the entity when it starts (with itself) or stops (with none) following this object.
  void SetCamera(zeltra::CameraEntity* entity);

 protected:
  Fresh<engine::Handle<zeltra::CameraEntity>> cameraEntity;
  Fresh<std::vector<engine::Handle<CameraViewTarget>>> cameraViewTargets;
  Fresh<std::vector<engine::Handle<engine::Component>>> cameraEntityUsers;

 private:
  Fresh<engine::Handle<engine::Rigidbody>> rigidbody_;
};

}  // namespace game::zeltra
