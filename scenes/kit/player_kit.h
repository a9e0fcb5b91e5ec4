#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes::kit {

// The mobile player object of the gate worlds, "RigidBodyFPSController": rigid body, capsule collider,
// tag "Player" on the player's layer, RigidbodyFirstPersonController and ManageControler, its view pivot
// "ViewPivot", the main camera "MainCamera" and, in the camera's view, the automatic rifle
// "AutomaticRifle" with its bullet spawn point "BulletSpawnPoint"; its bullets are tagged "Bullet", on
// the player's bullets' layer.
engine::SceneObject& mobilePlayer(engine::Scene& scene, engine::Vec3 position, float yawDegrees);

// The on-screen controls that drive the mobile player: on `canvas`, the joystick "Fixed Joystick", the
// jump button "JumpButton" and the fire button "FireButton"; under them, on a canvas of its own drawn
// below `canvas`, the touch field "Panel" over the whole screen, so every other button of the scene
// takes its taps first.
void mobileControls(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scenes::kit
