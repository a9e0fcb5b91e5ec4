#pragma once

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game::zeltra {

class LoadoutManager;
class Vehicle;

// The loadout menu's camera: it eases towards a close view of the selected mount while modules are
// chosen, and towards the fixed ship view otherwise. DynamicZoomPosition frames a ship by its size.
class LoadoutCameraPositionController : public engine::ComponentOf<LoadoutCameraPositionController> {
 public:
  engine::Handle<engine::Camera> m_Camera;
  float moduleMountViewDistance = 4.0f;
  float moveSpeed = 4.0f;  // follow rate per second
  engine::Handle<engine::SceneObject> vehicleViewAnchor;
  engine::Vec2 targetCenterViewportPosition{0.5f, 0.6f};
  float maxViewportVehicleDiameter = 0.33f;  // of the screen's height (its width when narrower)
  bool considerMeshPositions = true;
  engine::Handle<LoadoutManager> loadoutManager;

  void onFrame() override;
  // Puts the camera where the ship spans maxViewportVehicleDiameter of the screen with its centre at
  // targetCenterViewportPosition; the camera keeps its rotation.
  void DynamicZoomPosition(Vehicle* vehicle);
};

}  // namespace game::zeltra
