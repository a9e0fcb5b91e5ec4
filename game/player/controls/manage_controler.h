#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/virtual_stick.h"
#include "game/player/controls/on_screen_controls.h"

namespace game {

// On the player object: copies the on-screen controls into the controller every frame, the joystick into
// RunAxis, the jump button into JumpAxis and the touch field's drag into the look input. On the desktop
// the keyboard axes "Horizontal"/"Vertical" stand in for a joystick at rest and the "Jump" button
// joins the jump button, so the same player walks without a touch screen.
class ManageControler : public engine::ComponentOf<ManageControler> {
 public:
  static constexpr const char* kJoystickName = "Fixed Joystick";
  static constexpr const char* kJumpButtonName = "JumpButton";
  static constexpr const char* kTouchFieldName = "Panel";

  engine::Handle<engine::VirtualStick> MoveJoystick;
  engine::Handle<FixedButton> JumpButton;
  engine::Handle<FixedTouchField> TouchField;

  // A missing control object stops the lookups there, and the later references stay empty.
  void onStart() override;
  // Stops at the first empty reference: what was copied before it is updated, the rest keeps its value.
  void onFrame() override;
};

}  // namespace game
