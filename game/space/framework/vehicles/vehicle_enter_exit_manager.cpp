/*
 * Links two managers as parent and child. The trigger callbacks keep a list of what can be
 * entered; EnterParent picks from it, stores the parent and calls its OnChildEntered, and
 * ExitToChild undoes this through the child's OnExitedParent. Each side writes only its own
 * handle, so both halves must run for the two to agree.
 */
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

Vehicle* VehicleEnterExitManager::GetVehicle() const {
  // A vehicle set on the component wins over the one onCreate found in the hierarchy.
  if (Vehicle* v = vehicle.get()) return v;
  return vehicle_->get();
}

std::vector<engine::Handle<VehicleEnterExitManager>> VehicleEnterExitManager::EnterableVehicles() const {
  std::vector<engine::Handle<VehicleEnterExitManager>> live;
  for (const auto& m : *enterables_) {
    // Inactive managers are skipped but stay in the stored list, so they show up again once
    // active. Indexes given to EnterParent count in this filtered list.
    if (m && m->object().activeInHierarchy()) live.push_back(m);
  }
  return live;
}

void VehicleEnterExitManager::onCreate() {
  *vehicle_ = engine::Handle<Vehicle>(object().getComponentInParent<Vehicle>());
}

VehicleEnterExitManager* VehicleEnterExitManager::managerEnteredThrough(engine::Collider& trigger) const {
  auto* owner = trigger.object().getComponentInParent<VehicleEnterExitManager>();
  // Ignores this manager's own trigger, and any collider of another vehicle that is not its enter
  // trigger.
  if (owner == nullptr || owner == this || owner->enterTrigger.get() != &trigger) return nullptr;
  return owner;
}

void VehicleEnterExitManager::onTriggerEnter(engine::Collider& other) {
  VehicleEnterExitManager* target = managerEnteredThrough(other);
  if (target == nullptr) return;
  const bool listed =
      std::any_of(enterables_->begin(), enterables_->end(),
                  [&](const engine::Handle<VehicleEnterExitManager>& m) { return m.get() == target; });
  // Listed once however often the trigger is met, so each vehicle takes one index.
  if (!listed) enterables_->emplace_back(target);
}

void VehicleEnterExitManager::onTriggerExit(engine::Collider& other) {
  VehicleEnterExitManager* target = managerEnteredThrough(other);
  if (target == nullptr) return;
  // Handles whose manager is gone are swept out along with the one being left.
  std::erase_if(*enterables_,
                [&](const engine::Handle<VehicleEnterExitManager>& m) { return !m || m.get() == target; });
}

void VehicleEnterExitManager::SetPrompts(std::string enter, std::string exit) {
  if (!overrideEnterPrompt) enterPrompt = std::move(enter);
  if (!overrideExitPrompt) exitPrompt = std::move(exit);
  TamrikText* label = promptText.get();
  if (label == nullptr) return;
  if (CanExitToChild()) {
    label->setText(exitPrompt);
  } else if (!EnterableVehicles().empty()) {
    label->setText(enterPrompt);
  } else {
    label->setText("");
  }
}

void VehicleEnterExitManager::ExitToChild() {
  VehicleEnterExitManager* child = Child();
  if (child == nullptr) return;
  // This list and the child handle are emptied before the child is told, so its listeners already
  // find this manager without a child.
  enterables_->clear();
  *child_ = {};
  // The child's whole vehicle is moved; a manager without a vehicle moves its own object.
  engine::SceneObject* childObject =
      child->GetVehicle() != nullptr ? &child->GetVehicle()->object() : &child->object();
  // Placed before OnExitedParent reactivates it, so the child reappears at the spawn point.
  // Without a spawn point it stays where it was.
  if (const engine::SceneObject* point = spawnPoint.get()) {
    childObject->setPosition(point->position());
    childObject->setRotation(point->rotation());
  }
  child->OnExitedParent(*this);
  onChildExited.raise(*child);
}

void VehicleEnterExitManager::EnterParent(int index) {
  const std::vector<engine::Handle<VehicleEnterExitManager>> enterable = EnterableVehicles();
  if (index < 0 || index >= static_cast<int>(enterable.size())) return;
  VehicleEnterExitManager& parent = *enterable[static_cast<std::size_t>(index)];
  *parent_ = engine::Handle<VehicleEnterExitManager>(&parent);
  // The parent is told and the event raised before the vehicle is deactivated, so both happen
  // while it is still active.
  parent.OnChildEntered(*this);
  onEnteredParent.raise(parent);
  if (deactivateOnEnterParent) {
    engine::SceneObject& own = GetVehicle() != nullptr ? GetVehicle()->object() : object();
    own.setActive(false);
  }
}

void VehicleEnterExitManager::OnChildEntered(VehicleEnterExitManager& child) {
  *child_ = engine::Handle<VehicleEnterExitManager>(&child);
  onChildEntered.raise(child);
}

void VehicleEnterExitManager::OnExitedParent(VehicleEnterExitManager& parent) {
  *parent_ = {};
  // Mirrors the deactivation in EnterParent, and comes before the event so that listeners find the
  // vehicle active.
  if (deactivateOnEnterParent) {
    engine::SceneObject& own = GetVehicle() != nullptr ? GetVehicle()->object() : object();
    own.setActive(true);
  }
  onExitedParent.raise(parent);
}

}  // namespace game::zeltra
