#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::zeltra {
class CameraEntity;
class PlayerSpaceVehicleFlightControls;
class VehicleClass;
}  // namespace game::zeltra

namespace scenes::space {

// What a scene's pilot has beside the fighter's flight controls, and what its touch controls' stick,
// fire button and view button are called.
struct PilotControlsSetup {
  bool walks = true;  // the keys of a pilot on foot
  bool lands = true;  // the lander and its L key
  const char* stick = "FlightStick";
  const char* fire = "FireButton";
  const char* view = "ViewButton";
};

// The pilot's controls for a space test scene, under `player`: the walking keys on foot, and in the
// fighter mouse and keys (a drag across empty screen moves a reticle that steers, W S A D steer until the
// next drag, Q E roll, Z X throttle, J K R V strafe,
// Tab boost, Space fires), and touch controls (a stick, a throttle slider, boost, fire and view buttons)
// that the "TouchToggle" button on `canvas` swaps in for them. Returns the mouse and key controls, which
// move the HUD's cursor once it is given one.
game::zeltra::PlayerSpaceVehicleFlightControls& pilotControls(
    engine::Scene& scene, engine::SceneObject& player, engine::SceneObject& ship, engine::SceneObject& canvas,
    game::zeltra::CameraEntity& camera, const engine::Handle<game::zeltra::VehicleClass>& fighterClass,
    const PilotControlsSetup& setup = {});

// A touch pad of the flight controls: a shaded panel with its caption in the middle.
engine::SceneObject& touchPad(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                              engine::Vec2 at, engine::Vec2 size, const std::string& caption,
                              engine::Vec4 colour);
// A pad that acts while a finger holds it: `pressed` as it goes down, `released` as it lets go.
void holdButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                engine::Vec2 size, const std::string& caption, engine::Vec4 colour,
                std::function<void()> pressed, std::function<void()> released);

// Makes `pilot` a walker on foot, a capsule of the given size centred on the object; pilotControls gives
// the player its keys (W S walk, A D strafe, Left Shift runs, Space jumps).
void walkingPilot(engine::SceneObject& pilot, float radius, float height);

}  // namespace scenes::space
