#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Input;
}

namespace game {

class GameFlowManager;
class PlayerCharacterController;

// Named axes and buttons turned into the player's inputs. Everything reads as nothing while the pointer
// is not locked to the game or the level is ending.
class PlayerInputHandler : public engine::ComponentOf<PlayerInputHandler> {
 public:
  float lookSensitivity = 1.0f;
  float webglLookSensitivityMultiplier = 0.25f;  // kept with the level data; no platform of ours applies it
  float triggerAxisThreshold = 0.4f;
  bool invertYAxis = false;
  bool invertXAxis = false;  // no step reads it

  void onStart() override;
  void onLateFrame() override;

  bool CanProcessInput() const;
  engine::Vec3 GetMoveInput() const;
  float GetLookInputsHorizontal() const;
  float GetLookInputsVertical() const;
  bool GetJumpInputDown() const;
  bool GetJumpInputHeld() const;
  bool GetFireInputDown() const;
  bool GetFireInputReleased() const;
  bool GetFireInputHeld() const;
  bool GetAimInputHeld() const;
  bool GetSprintInputHeld() const;
  bool GetCrouchInputDown() const;
  bool GetCrouchInputReleased() const;
  int GetSwitchWeaponInput() const;
  int GetSelectWeaponInput() const;

 private:
  const engine::Input* input() const;
  float GetMouseOrStickLookAxis(const char* mouseInputName, const char* stickInputName) const;

  engine::Handle<GameFlowManager> m_GameFlowManager;
  engine::Handle<PlayerCharacterController> m_PlayerCharacterController;
  bool m_FireInputWasHeld = false;
};

// Mouse axes are in pixels of motion; this brings them to the stick's range.
inline constexpr float kMouseLookScale = 0.01f;

}  // namespace game
