/*
 * Gathers the HUD elements and camera users beneath its object at creation, then passes
 * activation, camera changes and late-frame updates on to them. The manager's own flag gates the
 * whole update, and an element's flag decides whether that element takes part. Elements added
 * below after creation are not picked up.
 */
#include "game/space/framework/radar/hud_manager.h"

#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

void HUDManager::onCreate() {
  hudComponents.clear();
  for (HUDComponent* c : object().getComponentsInChildren<HUDComponent>(true)) hudComponents.emplace_back(c);
  hudCameraUsers.clear();
  for (engine::Component* c : object().getComponentsInChildren<engine::Component>(true)) {
    if (dynamic_cast<IHUDCameraUser*>(c) != nullptr) hudCameraUsers.emplace_back(c);
  }
  if (Vehicle* vehicle = object().getComponent<Vehicle>()) {
    vehicle->onDestroyed.subscribe(*this, [this] { DeactivateHUD(); });
  }
}

void HUDManager::onStart() {
  if (activateOnStart) ActivateHUD();
}

void HUDManager::ActivateHUD() {
  // Walks a copy, so the loop stays valid even if something an element does in Activate changes
  // hudComponents.
  for (const auto& h : std::vector(hudComponents)) {
    if (HUDComponent* c = h.get()) c->Activate();
  }
  activated = true;
}

void HUDManager::DeactivateHUD() {
  for (const auto& h : std::vector(hudComponents)) {
    if (HUDComponent* c = h.get()) c->Deactivate();
  }
  activated = false;
}

void HUDManager::SetHUDCamera(engine::Handle<engine::Camera> camera) {
  // The camera is passed on whether or not the HUD is activated.
  for (const auto& h : hudCameraUsers) {
    if (auto* user = dynamic_cast<IHUDCameraUser*>(h.get())) user->SetHUDCamera(camera);
  }
}

void HUDManager::onLateFrame() {
  if (!activated) return;
  for (const auto& h : std::vector(hudComponents)) {
    if (HUDComponent* c = h.get(); c != nullptr && c->Activated()) c->OnUpdateHUD();
  }
}

}  // namespace game::zeltra
