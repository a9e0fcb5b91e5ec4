/*
 * Answers the player's polled input questions by reading named axes, buttons and keys at the
 * moment of the call. The queries depend on CanProcessInput and give zero or false when it
 * refuses. Where a gamepad axis and a mouse or button share an action, a non-zero gamepad value
 * wins. The one piece of state kept between frames is whether fire was held, which turns a held
 * input into pressed and released edges.
 */
#include "game/combat/player/player_input_handler.h"

#include <array>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/game_constants.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/player/player_character_controller.h"

namespace game {

namespace {

// The order sets the slot: index 0 is reported as weapon 1.
constexpr std::array<engine::Key, 6> kWeaponKeys = {engine::Key::Digit1, engine::Key::Digit2,
                                                    engine::Key::Digit3, engine::Key::Digit4,
                                                    engine::Key::Digit5, engine::Key::Digit6};

// Up on a wheel or the next-weapon axis means the previous slot.
int switchDirection(float axis) {
  return axis > 0.0f ? -1 : (axis < 0.0f ? 1 : 0);
}

}  // namespace

const engine::Input* PlayerInputHandler::input() const {
  return engine().system<engine::Input>();
}

void PlayerInputHandler::onStart() {
  auto* controller = object().getComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullGetComponent(controller, *this, object());
  m_PlayerCharacterController = engine::Handle<PlayerCharacterController>(controller);
  auto* flow = scene().findComponent<GameFlowManager>();
  DebugUtility::HandleErrorIfNullFindObject(flow, *this);
  m_GameFlowManager = engine::Handle<GameFlowManager>(flow);
  if (auto* in = engine().system<engine::Input>()) {
    // CanProcessInput refuses everything while the pointer is unlocked, so without this lock the
    // player couldn't act.
    in->setPointerLocked(true);
    in->setPointerVisible(false);
  }
}

void PlayerInputHandler::onLateFrame() {
  // Saved late, so that queries made in onFrame still compare with the previous frame; saved any
  // earlier, a press could go unseen. While input is refused this stores false, so a button held
  // throughout reads as a new press afterwards.
  m_FireInputWasHeld = GetFireInputHeld();
}

bool PlayerInputHandler::CanProcessInput() const {
  const engine::Input* in = input();
  // Also the null test for the input system: the other methods call input() without checking,
  // which holds only after this has returned true.
  if (in == nullptr || !in->pointerLocked()) return false;
  const GameFlowManager* flow = m_GameFlowManager.get();
  // A level without a flow manager still accepts input.
  return flow == nullptr || !flow->gameIsEnding;
}

engine::Vec3 PlayerInputHandler::GetMoveInput() const {
  if (!CanProcessInput()) return engine::Vec3(0.0f);
  engine::Vec3 move(input()->axisRaw(GameConstants::k_AxisNameHorizontal), 0.0f,
                    input()->axisRaw(GameConstants::k_AxisNameVertical));
  const float length = glm::length(move);
  // Keeps diagonals from being faster: (1, 0, 1) has length 1.41 and becomes about (0.71, 0,
  // 0.71). Shorter vectors pass unchanged, so a half-pushed stick still means slow walking.
  if (length > 1.0f) move /= length;
  return move;
}

float PlayerInputHandler::GetLookInputsHorizontal() const {
  return GetMouseOrStickLookAxis(GameConstants::k_MouseAxisNameHorizontal,
                                 GameConstants::k_AxisNameJoystickLookHorizontal);
}

float PlayerInputHandler::GetLookInputsVertical() const {
  return GetMouseOrStickLookAxis(GameConstants::k_MouseAxisNameVertical,
                                 GameConstants::k_AxisNameJoystickLookVertical);
}

float PlayerInputHandler::GetMouseOrStickLookAxis(const char* mouseInputName,
                                                  const char* stickInputName) const {
  if (!CanProcessInput()) return 0.0f;
  const float stick = input()->axis(stickInputName);
  const bool isGamepad = stick != 0.0f;
  float value = isGamepad ? stick : input()->axisRaw(mouseInputName);
  // One flag turns both directions: the level data relies on it.
  if (invertYAxis) value = -value;
  value *= lookSensitivity;
  // A stick gives a turning rate and needs the frame time, while mouse motion is already the
  // distance covered. At sensitivity 1, a mouse value of 10 gives 0.1, which a rotation speed of
  // 200 turns into 20 degrees.
  return isGamepad ? value * time().deltaTime : value * kMouseLookScale;
}

bool PlayerInputHandler::GetJumpInputDown() const {
  return CanProcessInput() && input()->buttonDown(GameConstants::k_ButtonNameJump);
}
bool PlayerInputHandler::GetJumpInputHeld() const {
  return CanProcessInput() && input()->buttonHeld(GameConstants::k_ButtonNameJump);
}
bool PlayerInputHandler::GetFireInputDown() const {
  return GetFireInputHeld() && !m_FireInputWasHeld;
}
bool PlayerInputHandler::GetFireInputReleased() const {
  // Held also reads false when input is refused, so the separate test keeps losing the pointer
  // from looking like a release.
  return CanProcessInput() && !GetFireInputHeld() && m_FireInputWasHeld;
}

bool PlayerInputHandler::GetFireInputHeld() const {
  if (!CanProcessInput()) return false;
  const float trigger = input()->axis(GameConstants::k_ButtonNameGamepadFire);
  // A trigger that is touched at all decides alone: with the default threshold of 0.4, a value of
  // 0.3 reads as not held even if the fire button is down.
  if (trigger != 0.0f) return trigger >= triggerAxisThreshold;
  return input()->buttonHeld(GameConstants::k_ButtonNameFire);
}

bool PlayerInputHandler::GetAimInputHeld() const {
  if (!CanProcessInput()) return false;
  const float trigger = input()->axis(GameConstants::k_ButtonNameGamepadAim);
  // Unlike fire, any positive pull counts here and no threshold applies.
  if (trigger != 0.0f) return trigger > 0.0f;
  return input()->buttonHeld(GameConstants::k_ButtonNameAim);
}

bool PlayerInputHandler::GetSprintInputHeld() const {
  return CanProcessInput() && input()->buttonHeld(GameConstants::k_ButtonNameSprint);
}
bool PlayerInputHandler::GetCrouchInputDown() const {
  return CanProcessInput() && input()->buttonDown(GameConstants::k_ButtonNameCrouch);
}
bool PlayerInputHandler::GetCrouchInputReleased() const {
  return CanProcessInput() && input()->buttonUp(GameConstants::k_ButtonNameCrouch);
}

int PlayerInputHandler::GetSwitchWeaponInput() const {
  if (!CanProcessInput()) return 0;
  const float pad = input()->axis(GameConstants::k_ButtonNameGamepadSwitchWeapon);
  const float wheel = pad != 0.0f ? pad : input()->axis(GameConstants::k_ButtonNameSwitchWeapon);
  // The next-weapon axis is consulted only when neither the pad nor the wheel gives a direction.
  if (const int direction = switchDirection(wheel); direction != 0) return direction;
  return switchDirection(input()->axis(GameConstants::k_ButtonNameNextWeapon));
}

// Slots count from 1, so 0 can mean that no key was pressed. If two keys go down in the same
// frame, the lower slot wins.
int PlayerInputHandler::GetSelectWeaponInput() const {
  if (!CanProcessInput()) return 0;
  for (std::size_t i = 0; i < kWeaponKeys.size(); ++i) {
    if (input()->keyDown(kWeaponKeys[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace game
