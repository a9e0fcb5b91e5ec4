/*
 * Names the input axes and buttons as text in one place, so that code asking for an input can
 * share one spelling. The strings are not uniform: "Pause Menu" has a space and "NextWeapon" has
 * none.
 */
#pragma once

namespace game::GameConstants {

inline constexpr const char* k_AxisNameVertical = "Vertical";
inline constexpr const char* k_AxisNameHorizontal = "Horizontal";
inline constexpr const char* k_MouseAxisNameVertical = "Mouse Y";
inline constexpr const char* k_MouseAxisNameHorizontal = "Mouse X";
inline constexpr const char* k_AxisNameJoystickLookVertical = "Look Y";
inline constexpr const char* k_AxisNameJoystickLookHorizontal = "Look X";
inline constexpr const char* k_ButtonNameJump = "Jump";
inline constexpr const char* k_ButtonNameFire = "Fire";
inline constexpr const char* k_ButtonNameGamepadFire = "Gamepad Fire";
inline constexpr const char* k_ButtonNameSprint = "Sprint";
inline constexpr const char* k_ButtonNameCrouch = "Crouch";
inline constexpr const char* k_ButtonNameAim = "Aim";
inline constexpr const char* k_ButtonNameGamepadAim = "Gamepad Aim";
// The value names the mouse wheel although the constant is called a button name; the gamepad has
// its own entry below.
inline constexpr const char* k_ButtonNameSwitchWeapon = "Mouse ScrollWheel";
inline constexpr const char* k_ButtonNameGamepadSwitchWeapon = "Gamepad Switch";
inline constexpr const char* k_ButtonNameNextWeapon = "NextWeapon";
inline constexpr const char* k_ButtonNamePauseMenu = "Pause Menu";
inline constexpr const char* k_ButtonNameSubmit = "Submit";
inline constexpr const char* k_ButtonNameCancel = "Cancel";

}  // namespace game::GameConstants
