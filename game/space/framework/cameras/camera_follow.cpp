/*
 * Blends a camera rig towards its anchor one step per call, and separately overwrites the parts of
 * its pose that must match the anchor exactly.
 */
#include "game/space/framework/cameras/camera_follow.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_view_target.h"

namespace game::zeltra {

void followAnchor(engine::SceneObject& rig, const CameraViewTarget& anchor) {
  const engine::SceneObject& point = anchor.object();
  const float s = anchor.positionFollowStrength;
  // With a strength of 0.4, a rig 10 units away is 6 away after one call and 3.6 after the next.
  rig.setPosition((1.0f - s) * rig.position() + s * point.position());
  rig.setRotation(
      glm::slerp(rig.rotation(), point.rotation(), std::clamp(anchor.rotationFollowStrength, 0.0f, 1.0f)));
}

void applyLocks(engine::SceneObject& rig, const CameraViewTarget& anchor, bool upright) {
  const engine::SceneObject& point = anchor.object();
  if (anchor.lockPosition) rig.setPosition(point.position());
  if (anchor.lockRotation) rig.setRotation(point.rotation());
  // Reads the up vector left by the rotation lock above, and the upright step reads the forward
  // set here, so the order matters.
  if (anchor.lockCameraForwardVector) rig.setRotation(engine::lookRotation(point.forward(), rig.up()));
  if (upright && anchor.lockCameraUpright) rig.setRotation(engine::lookRotation(rig.forward(), engine::kUp));
}

}  // namespace game::zeltra
