/*
 * Reparents the listed objects when the followed camera changes view. SetCameraEntity subscribes
 * to the rig's view target changes, and each change is reduced to its view and matched against
 * every item. Matching is by identity, so two views with the same ID remain different.
 */
#include "game/space/framework/cameras/camera_view_parenter.h"

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

namespace {

void reparent(const CameraViewParentingItem& item, engine::SceneObject& moved, const CameraEntity* entity) {
  switch (item.parentType) {
    case CameraViewParentType::Transform:
      moved.setParent(item.parentTransform.get(), true);
      break;
    case CameraViewParentType::Camera:
      // Without an entity the object keeps its parent; an entity without a camera leaves it with
      // none.
      if (entity != nullptr) {
        const engine::Camera* camera = entity->MainCamera();
        moved.setParent(camera != nullptr ? &camera->object() : nullptr, true);
      }
      break;
    case CameraViewParentType::None:
      moved.setParent(nullptr, true);
      break;
  }
  // Local values are relative to the parent, so they are set after the switch.
  if (item.setLocalPosition) moved.setLocalPosition(item.localPosition);
  if (item.setLocalRotation) moved.setLocalEulerAngles(item.localRotationEulerAngles);
  if (item.setLocalScale) moved.setLocalScale(item.localScale);
}

}  // namespace

void CameraViewParenter::onCreate() {
  if (CameraView* view = initialCameraView.get()) OnCameraViewChanged(view);
  // Subscribing does not apply the rig's current view; items move on the initial view above or on
  // the next change.
  if (CameraEntity* entity = cameraEntity.get()) SetCameraEntity(entity);
}

void CameraViewParenter::SetCameraEntity(CameraEntity* entity) {
  cameraEntity = engine::Handle<CameraEntity>(entity);
  viewTargetChanged_.attach(*this, entity, [this](CameraViewTarget* v) { OnCameraViewTargetChanged(v); });
}

void CameraViewParenter::OnCameraViewTargetChanged(CameraViewTarget* viewTarget) {
  if (viewTarget != nullptr) OnCameraViewChanged(viewTarget->CameraView());
}

void CameraViewParenter::OnCameraViewChanged(CameraView* view) {
  if (view == nullptr) return;
  // Items run in list order, so if two move the same object for one view, the later one decides
  // its parent.
  for (const CameraViewParentingItem& item : cameraViewParentingItems) {
    engine::SceneObject* moved = item.m_Transform.get();
    if (moved == nullptr) continue;
    for (const auto& listed : item.cameraViews) {
      if (listed.get() == view) reparent(item, *moved, cameraEntity.get());
    }
  }
}

}  // namespace game::zeltra
