#pragma once

#include "engine/core/handle.h"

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

// The pilot's controls for a space test scene, under `player`: the walking keys on foot, and in the
// fighter mouse and keys (the mouse moves a
// reticle that steers, W S A D steer until the mouse moves again, Q E roll, Z X throttle, J K R V strafe,
// Tab boost, Space fires), and touch controls (a stick, a throttle slider, boost, fire and view buttons)
// that the "TouchToggle" button on `canvas` swaps in for them. Returns the mouse and key controls, which
// move the HUD's cursor once it is given one.
game::zeltra::PlayerSpaceVehicleFlightControls& pilotControls(
    engine::Scene& scene, engine::SceneObject& player, engine::SceneObject& ship, engine::SceneObject& canvas,
    game::zeltra::CameraEntity& camera, const engine::Handle<game::zeltra::VehicleClass>& fighterClass);

// Makes `pilot` a walker on foot, a capsule of the given size centred on the object; pilotControls gives
// the player its keys (W S walk, A D strafe, Left Shift runs, Space jumps).
void walkingPilot(engine::SceneObject& pilot, float radius, float height);

}  // namespace scenes::space
