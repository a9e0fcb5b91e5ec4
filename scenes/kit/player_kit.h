#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes::kit {

// From the mobile player's centre (his object's position) down to his feet, in metres.
inline constexpr float kPlayerFeet = 0.8f;

// The mobile player object of the gate worlds, "RigidBodyFPSController": rigid body, capsule collider,
// tag "Player" on the player's layer, RigidbodyFirstPersonController and ManageControler, its view pivot
// "ViewPivot", the main camera "MainCamera" and, in the camera's view, the automatic rifle
// "AutomaticRifle" with its bullet spawn point "BulletSpawnPoint"; its bullets are tagged "Bullet", on
// the player's bullets' layer. It is played by touch: its look leaves the pointer free and turns by a
// mouse's drag at a mouse's rate.
engine::SceneObject& mobilePlayer(engine::Scene& scene, engine::Vec3 position, float yawDegrees);

// The on-screen controls that drive the mobile player: on `canvas`, the joystick "Fixed Joystick" in the
// bottom-left corner, the jump button "JumpButton" and the fire button "FireButton" in the bottom-right;
// under them, on a canvas of its own drawn
// below `canvas`, the touch field "Panel" over the whole screen, so every other button of the scene
// takes its taps first.
void mobileControls(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scenes::kit
