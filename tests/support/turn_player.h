#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "game/player/controls/rigidbody_first_person_controller.h"

namespace game::testing {

// Turns the mobile player's body about the vertical and his view up or down, at once, so that his camera
// looks at the point; what his look would keep turning to is set the same way.
inline void turnPlayerTo(engine::SceneObject& player, engine::Vec3 point) {
  auto* controller = player.getComponent<RigidbodyFirstPersonController>();
  if (controller == nullptr || !controller->cam) return;
  engine::SceneObject& eye = controller->cam->object();
  // The body's yaw is kept in its parent's frame (the home world's player rides in the gate ship's).
  const engine::Quat parent =
      player.parent() != nullptr ? player.parent()->rotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const engine::Vec3 to = glm::inverse(parent) * glm::normalize(point - eye.position());
  auto& look = controller->mouseLook;
  look.m_CharacterTargetRot = engine::quatFromEuler({0.0f, glm::degrees(std::atan2(to.x, to.z)), 0.0f});
  look.m_CameraTargetRot =
      engine::quatFromEuler({-glm::degrees(std::asin(std::clamp(to.y, -1.0f, 1.0f))), 0.0f, 0.0f});
  player.setLocalRotation(look.m_CharacterTargetRot);
  eye.setLocalRotation(look.m_CameraTargetRot);
}

}  // namespace game::testing
