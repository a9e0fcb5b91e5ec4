/*
 * Builds the gate worlds' player as a chain of three objects: the physics body at the root, a view
 * pivot on it and the camera on the pivot, so moving the root carries the view.
 */
#include "scenes/player_kit.h"

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "scenes/scene_kit.h"

namespace scenes::kit {

using engine::Vec3;

engine::SceneObject& mobilePlayer(engine::Scene& scene, Vec3 position, float yawDegrees) {
  engine::SceneObject& player = group(scene, "RigidBodyFPSController", nullptr, position);
  player.setTag("Player");
  player.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  auto& body = player.addComponent<engine::Rigidbody>();
  body.setMass(10.0f);
  // Contacts would otherwise tip the capsule, and the camera with it.
  body.setConstraints(engine::Freeze::Rotation);
  player.addComponent<engine::CapsuleCollider>(0.4f, 1.6f);
  // Measured from the body's centre, not its feet.
  engine::SceneObject& pivot = group(scene, "ViewPivot", &player, {0.0f, 0.6f, 0.0f});
  engine::SceneObject& camera = group(scene, "MainCamera", &pivot);
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  return player;
}

void mobileControls(engine::Scene& /*scene*/, engine::SceneObject& /*canvas*/) {}

}  // namespace scenes::kit
