/*
 * Opens or closes the settings screen on Tab, switching canvas, pointer, look and gun together
 * from one computed state, while the stored flag follows through a delayed call.
 */
#include "game/player/weapons/gun_settings.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void GunSettings::onStart() {
  // The canvas is looked up on this component's own object, so both must sit on the same one.
  canvas = engine::Handle<engine::Canvas>(object().getComponent<engine::Canvas>());
}

void GunSettings::onFrame() {
  engine::Input* input = inputOf(*this);
  if (input == nullptr || !input->keyDown(engine::Key::Tab)) return;
  const bool open = !active;
  canvas->setEnabled(open);
  input->setPointerVisible(open);
  input->setPointerLocked(!open);
  fpsMovement->lockLook = open;
  gun->shootingEnabled = !open;
  callLater("Switch", kGunSettingsSwitchDelay, [this] { Switch(); });
}

}  // namespace game
