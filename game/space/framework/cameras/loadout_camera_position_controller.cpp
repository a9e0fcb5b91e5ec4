/*
 * Places the loadout menu's camera in two ways. Each frame onFrame moves it part of the way to a
 * goal picked by menuState, either a point beyond the selected mount or the view anchor, and
 * leaves it still when an object it needs is null. DynamicZoomPosition instead sets the position
 * at once from the size of the ship's meshes, so a later onFrame eases on from there.
 */
#include "game/space/framework/cameras/loadout_camera_position_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "game/space/framework/hud/loadout_manager.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

ModuleMount* selectedMount(const LoadoutManager& menu, Vehicle& ship) {
  const auto mounts = ship.ModuleMounts();
  const int index = menu.selectedModuleMountIndex;
  if (index < 0 || index >= static_cast<int>(mounts.size())) return nullptr;
  return mounts[static_cast<std::size_t>(index)].get();
}

}  // namespace

void LoadoutCameraPositionController::onFrame() {
  engine::Camera* camera = m_Camera.get();
  const LoadoutManager* menu = loadoutManager.get();
  if (camera == nullptr || menu == nullptr) return;
  Vehicle* ship = menu->SelectedDisplayVehicle();
  if (ship == nullptr) return;
  engine::SceneObject& eye = camera->object();
  // The clamp keeps a long frame from overshooting: moveSpeed 4 closes about 0.067 of the gap in a
  // frame of 1/60 s, and a frame of 0.25 s or more lands on the goal.
  const float t = std::clamp(moveSpeed * time().deltaTime, 0.0f, 1.0f);

  if (menu->menuState == LoadoutMenuState::ModuleSelection) {
    const ModuleMount* mount = selectedMount(*menu, *ship);
    if (mount == nullptr) return;
    const engine::Vec3 at = mount->object().position();
    const engine::Vec3 out = at - ship->object().position();
    // A mount at the ship's own origin has no outward direction, and normalising a zero vector
    // would give NaN; the goal is then the mount itself.
    const engine::Vec3 direction = glm::length(out) > 0.0f ? glm::normalize(out) : engine::Vec3(0.0f);
    eye.setPosition(glm::mix(eye.position(), at + direction * moduleMountViewDistance, t));
    // Aims from the position just set, so the mount stays centred while the camera is still
    // travelling.
    eye.setRotation(engine::lookRotation(at - eye.position(), engine::kUp, eye.rotation()));
    return;
  }
  const engine::SceneObject* anchor = vehicleViewAnchor.get();
  if (anchor == nullptr) return;
  eye.setPosition(glm::mix(eye.position(), anchor->position(), t));
  const float turn = std::clamp(moveSpeed * time().deltaTime, 0.0f, 1.0f);
  eye.setRotation(glm::slerp(eye.rotation(), engine::lookRotation(anchor->forward()), turn));
}

void LoadoutCameraPositionController::DynamicZoomPosition(Vehicle* vehicle) {
  engine::Camera* camera = m_Camera.get();
  if (camera == nullptr || vehicle == nullptr) return;
  const engine::SceneObject& ship = vehicle->object();

  // Starting at 1 keeps the distance above zero for a ship without meshes.
  float size = 1.0f;
  for (const engine::MeshFilter* filter : ship.getComponentsInChildren<engine::MeshFilter>()) {
    if (filter->mesh == nullptr) continue;
    const engine::SceneObject& part = filter->object();
    const engine::Vec3 extent = (filter->mesh->boundsMax - filter->mesh->boundsMin) * part.lossyScale();
    float measure = std::max({extent.x, extent.y, extent.z});
    // Doubling the offset makes room for the part on either side of the ship's origin: a longest
    // side of 4 with its centre 3 away measures 4 + 2 * 3 = 10.
    if (considerMeshPositions) {
      const engine::WorldBounds box = engine::worldBounds(*filter->mesh, part.localToWorld());
      const engine::Vec3 centre = (box.min + box.max) * 0.5f;
      // The centre's offset from the ship in the ship's own frame, so that a ship measures the same
      // wherever it stands in the menu.
      measure += 2.0f * glm::length(ship.inverseTransformPoint(centre));
    }
    size = std::max(size, measure);
  }

  const float aspect = camera->aspect();
  const float halfVertical = glm::radians(camera->fieldOfView) * 0.5f;
  // On a screen narrower than tall the width is what the ship must fit.
  const float half = aspect < 1.0f ? std::atan(aspect * std::tan(halfVertical)) : halfVertical;
  // Size 10, a share of 0.33 and a half angle of 30 degrees give 5 / 0.33 / 0.577, a distance of
  // about 26.
  const float distance = (size * 0.5f) / maxViewportVehicleDiameter / std::tan(half);

  engine::SceneObject& eye = camera->object();
  engine::Vec3 position = ship.position() - eye.forward() * distance;
  const float across = distance * std::tan(glm::radians(camera->fieldOfView) * aspect * 0.5f) * 2.0f;
  const float down = distance * std::tan(halfVertical) * 2.0f;
  position -= eye.right() * (across * (targetCenterViewportPosition.x - 0.5f));
  // A target of 0.6 lowers the camera by a tenth of the visible height, which makes the ship
  // appear above the middle.
  position -= eye.up() * (down * (targetCenterViewportPosition.y - 0.5f));
  eye.setPosition(position);
}

}  // namespace game::zeltra
