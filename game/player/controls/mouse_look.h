#pragma once

#include "engine/core/math.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace game {

// The look state of the mobile player: it turns the character about the vertical axis and pitches only
// the camera, from targets captured once and then rebuilt from the look input every frame, so whatever
// else writes those rotations is overridden on the next update.
struct MouseLook {
  float XSensitivity = 2.0f;
  float YSensitivity = 2.0f;
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  bool smooth = false;
  float smoothTime = 5.0f;
  bool lockCursor = true;

  engine::Quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool m_cursorIsLocked = true;
  // The touch field's drag of this frame in pixels: x turns right, y pitches up.
  engine::Vec2 LookAxis{0.0f};

  void Init(const engine::SceneObject& character, const engine::SceneObject& camera);
  // `input` may be null (no input service): the cursor lock is then left alone.
  void LookRotation(engine::SceneObject& character, engine::SceneObject& camera, float frameTime,
                    engine::Input* input);
  void SetCursorLock(bool value, engine::Input* input);
  void UpdateCursorLock(engine::Input* input);

  // Takes the pitch out of a camera target and limits it. The result is scaled (w = 1), which stands for
  // the same rotation once normalised; the next clamp's division by w takes the scale out again.
  engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;

 private:
  void InternalLockUpdate(engine::Input& input);
};

}  // namespace game
