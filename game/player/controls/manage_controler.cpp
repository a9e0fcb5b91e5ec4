/*
 * Looks up the three touch controls by object name once at start, then each frame merges them with
 * keyboard input and writes the result into the controller on the same object. The controller
 * itself is fetched anew every frame and required before anything is written.
 */
#include "game/player/controls/manage_controler.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/player/controls/rigidbody_first_person_controller.h"

namespace game {

namespace {

template <class T>
engine::Handle<T> controlOn(engine::Scene& scene, const char* name) {
  engine::Handle<T> control(scene.find(name)->template getComponent<T>());
  control.setLabel(fmt::format("control of object \"{}\"", name));
  return control;
}

// Both axes must be defined; with either one or the input service absent, the result is zero,
// which means standing still.
engine::Vec2 keyboardAxes(const engine::Input* input) {
  if (input == nullptr || !input->hasAxis("Horizontal") || !input->hasAxis("Vertical"))
    return engine::Vec2(0.0f);
  return {input->axis("Horizontal"), input->axis("Vertical")};
}

}  // namespace

void ManageControler::onStart() {
  MoveJoystick = controlOn<engine::VirtualStick>(scene(), kJoystickName);
  JumpButton = controlOn<FixedButton>(scene(), kJumpButtonName);
  TouchField = controlOn<FixedTouchField>(scene(), kTouchFieldName);
}

void ManageControler::onFrame() {
  auto* found = object().getComponent<RigidbodyFirstPersonController>();
  engine::Handle<RigidbodyFirstPersonController> controller(found);
  controller.setLabel("RigidbodyFirstPersonController of the player");
  controller.require();
  const engine::Input* input = engine().system<engine::Input>();

  engine::Vec2 run = MoveJoystick->direction();
  // The keyboard replaces the stick and is not added to it: a stick at (0.1, 0) wins over a held
  // key's (0, 1).
  if (run == engine::Vec2(0.0f)) run = keyboardAxes(input);
  controller->RunAxis = run;
  controller->JumpAxis =
      JumpButton->Pressed || (input != nullptr && input->hasButton("Jump") && input->buttonHeld("Jump"));
  controller->mouseLook.LookAxis = TouchField->TouchDist;
}

}  // namespace game
