#include "game/player/controls/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// The clamp reads the pitch back from the target's half-angle, which is only right while the target
// stays within 180 degrees of level. A fast flick at the limit (more than 45 pixels in a frame) would
// pass that and come out looking the other way, so the pitch goes in steps no larger than this, each
// clamped: from within the limits a step can reach at most 135 degrees.
constexpr float kMaxPitchStep = 45.0f;
}  // namespace

void MouseLook::Init(const engine::SceneObject& character, const engine::SceneObject& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(engine::SceneObject& character, engine::SceneObject& camera, float frameTime,
                             engine::Input* input) {
  const float yRot = LookAxis.x * XSensitivity;
  const float xRot = LookAxis.y * YSensitivity;
  m_CharacterTargetRot *= engine::quatFromEuler({0.0f, yRot, 0.0f});
  // Positive pitch looks down, so a finger moving up takes the pitch the other way.
  if (clampVerticalRotation) {
    float left = xRot;
    do {
      const float step = std::clamp(left, -kMaxPitchStep, kMaxPitchStep);
      left -= step;
      m_CameraTargetRot *= engine::quatFromEuler({-step, 0.0f, 0.0f});
      m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    } while (left != 0.0f);
  } else {
    m_CameraTargetRot *= engine::quatFromEuler({-xRot, 0.0f, 0.0f});
  }

  if (smooth) {
    const float t = std::clamp(smoothTime * frameTime, 0.0f, 1.0f);
    character.setLocalRotation(
        glm::slerp(character.localRotation(), glm::normalize(m_CharacterTargetRot), t));
    camera.setLocalRotation(glm::slerp(camera.localRotation(), glm::normalize(m_CameraTargetRot), t));
  } else {
    character.setLocalRotation(m_CharacterTargetRot);
    camera.setLocalRotation(m_CameraTargetRot);
  }
  UpdateCursorLock(input);
}

void MouseLook::SetCursorLock(bool value, engine::Input* input) {
  lockCursor = value;
  if (!lockCursor && input != nullptr) {
    input->setPointerLocked(false);
    input->setPointerVisible(true);
  }
}

void MouseLook::UpdateCursorLock(engine::Input* input) {
  if (lockCursor && input != nullptr) InternalLockUpdate(*input);
}

void MouseLook::InternalLockUpdate(engine::Input& input) {
  if (input.keyUp(engine::Key::Escape)) {
    m_cursorIsLocked = false;
  } else if (input.worldPointerUp(0)) {
    m_cursorIsLocked = true;
  }
  input.setPointerLocked(m_cursorIsLocked);
  input.setPointerVisible(!m_cursorIsLocked);
}

engine::Quat MouseLook::ClampRotationAroundXAxis(engine::Quat q) const {
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  float angleX = 2.0f * kRadToDeg * std::atan(q.x);
  angleX = std::clamp(angleX, MinimumX, MaximumX);
  q.x = std::tan(0.5f * kDegToRad * angleX);
  return q;
}

}  // namespace game
