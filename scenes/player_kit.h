#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes::kit {

// The mobile player object of the gate worlds, "RigidBodyFPSController": rigid body, capsule collider,
// tag "Player", its view pivot "ViewPivot" and the main camera "MainCamera".
engine::SceneObject& mobilePlayer(engine::Scene& scene, engine::Vec3 position, float yawDegrees);

// The on-screen controls that drive the mobile player, on the given canvas.
void mobileControls(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scenes::kit
