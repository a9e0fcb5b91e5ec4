#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/world/held_subscription.h"

namespace game::zeltra {

enum class CameraViewParentType {
  Transform = 0,  // the item's own parentTransform
  Camera = 1,     // the camera entity's camera
  None = 2,       // no parent
};

// One object that changes parents with the view, and where it sits under its new parent.
struct CameraViewParentingItem {
  engine::Handle<engine::SceneObject> m_Transform;
  std::vector<engine::Handle<CameraView>> cameraViews;  // the views that take it to its parent
  CameraViewParentType parentType = CameraViewParentType::Transform;
  engine::Handle<engine::SceneObject> parentTransform;
  bool setLocalPosition = true;
  engine::Vec3 localPosition{0.0f};
  bool setLocalRotation = true;
  engine::Vec3 localRotationEulerAngles{0.0f};  // degrees
  bool setLocalScale = false;
  engine::Vec3 localScale{1.0f};
};

// Moves chosen parts of the followed object (cockpit frames, screens) between parents whenever the view
// of the camera following it changes. Items that do not list a view stay where they are.
class CameraViewParenter : public engine::ComponentOf<CameraViewParenter>, public ICameraEntityUser {
 public:
  engine::Handle<CameraEntity> cameraEntity;
  engine::Handle<CameraView> initialCameraView;
  std::vector<CameraViewParentingItem> cameraViewParentingItems;

  void onCreate() override;
  void SetCameraEntity(CameraEntity* entity) override;
  virtual void OnCameraViewTargetChanged(CameraViewTarget* viewTarget);
  virtual void OnCameraViewChanged(CameraView* view);

 private:
  HeldSubscription<CameraEntity, CameraViewTarget*> viewTargetChanged_{
      &CameraEntity::onCameraViewTargetChanged};
};

// A view and the binding that selects it.
struct CameraViewInput {
  engine::Handle<CameraView> view;
  CustomInput input;

  CameraViewInput(engine::Handle<CameraView> view_, CustomInput input_)
      : view(std::move(view_)), input(std::move(input_)) {}
};

}  // namespace game::zeltra
