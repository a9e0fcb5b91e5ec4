/*
 * Switches a HUD element's object on and off in step with its activated flag, and moves it between
 * parents. onFrame goes by the flag, so an object made active by other means is not updated there
 * until Activate runs.
 */
#include "game/space/framework/hud/hud_component.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void HUDComponent::onCreate() {
  if (activateOnAwake) Activate();
}

void HUDComponent::Activate() {
  object().setActive(true);
  activated = true;
}

void HUDComponent::Deactivate() {
  object().setActive(false);
  activated = false;
}

void HUDComponent::ParentToTransform(engine::SceneObject& parent) {
  object().setParent(&parent, true);
  object().setLocalPosition(engine::Vec3(0.0f));
  object().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void HUDComponent::ParentToCamera() {
  engine::Camera* camera = hudCamera.get();
  if (camera == nullptr) return;
  ParentToTransform(camera->object());
  // Must follow ParentToTransform, which zeroes the local position and would wipe the offset.
  object().setLocalPosition(parentToCameraOffset);
}

void HUDComponent::ClearParent() {
  object().setParent(nullptr, true);
}

void HUDComponent::onFrame() {
  if (updateIndividuallyEveryFrame && activated) OnUpdateHUD();
}

}  // namespace game::zeltra
