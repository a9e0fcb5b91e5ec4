#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

class Vehicle;

// Carries one vehicle inside another: a pilot's body enters a ship (its parent) and leaves it again (the
// ship exits to its child). A vehicle can be entered while another vehicle's collider is inside its
// enter trigger; the manager of that other vehicle then lists it among its enterable vehicles.
class VehicleEnterExitManager : public engine::ComponentOf<VehicleEnterExitManager> {
 public:
  engine::Handle<Vehicle> vehicle;  // the managed vehicle; its own object's or a parent's when empty
  engine::Handle<engine::Collider>
      enterTrigger;  // where others may enter this vehicle; none: it cannot be entered
  engine::Handle<engine::SceneObject> spawnPoint;  // where a child is put down when it leaves
  bool deactivateOnEnterParent = true;             // the vehicle is hidden while it rides inside its parent
  engine::Handle<TamrikText> promptText;
  bool overrideEnterPrompt = false;  // keep the enter prompt set in the scene over what inputs ask for
  std::string enterPrompt;
  bool overrideExitPrompt = false;
  std::string exitPrompt;

  Event<VehicleEnterExitManager&> onEnteredParent;
  Event<VehicleEnterExitManager&> onExitedParent;
  Event<VehicleEnterExitManager&> onChildEntered;
  Event<VehicleEnterExitManager&> onChildExited;

  Vehicle* GetVehicle() const;
  VehicleEnterExitManager* Child() const { return child_->get(); }
  VehicleEnterExitManager* Parent() const { return parent_->get(); }
  // The managers whose enter triggers hold this vehicle now, in the order they were met.
  std::vector<engine::Handle<VehicleEnterExitManager>> EnterableVehicles() const;

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // Stores the prompts (unless the scene's own are kept) and shows the one that fits: leaving when there
  // is a child to leave to, else entering when something is in reach, else nothing.
  void SetPrompts(std::string enter, std::string exit);
  bool CanExitToChild() const { return Child() != nullptr; }
  // Puts the child down at the spawn point and lets it go.
  void ExitToChild();
  // Enters the enterable vehicle at `index`; an index outside the list does nothing.
  void EnterParent(int index);

  // Told by the other side.
  virtual void OnChildEntered(VehicleEnterExitManager& child);
  virtual void OnExitedParent(VehicleEnterExitManager& parent);

 private:
  VehicleEnterExitManager* managerEnteredThrough(engine::Collider& trigger) const;

  Fresh<engine::Handle<Vehicle>> vehicle_;
  Fresh<engine::Handle<VehicleEnterExitManager>> child_;
  Fresh<engine::Handle<VehicleEnterExitManager>> parent_;
  Fresh<std::vector<engine::Handle<VehicleEnterExitManager>>> enterables_;
};

}  // namespace game::zeltra
