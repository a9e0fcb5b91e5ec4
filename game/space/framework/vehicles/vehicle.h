#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "game/core/scene_contract.h"
#include "game/shared/event.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/mount_subscriptions.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

class GameAgent;

// What kind of vehicle a vehicle is (fighter, capital ship, pilot on foot). Inputs and cameras that work
// only with some kinds list these assets and compare them by identity.
class VehicleClass : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "vehicle class";
};

// The root of a vehicle: who is aboard, its module mounts and module managers, and whether it is
// destroyed. Pilots (game agents) enter and leave it; the modules on its mounts belong to its first
// occupant while it has one.
class Vehicle : public engine::ComponentOf<Vehicle>, public Downable {
 public:
  std::string label = "Vehicle";
  std::string description = "Vehicle.";
  engine::Handle<zeltra::VehicleClass> vehicleClass;

  Event<> onDestroyed;  // once per destruction
  Event<> onRestored;
  Event<> onEnteredByPlayer;
  Event<> onEnteredByAI;
  Event<> onExitedAll;
  Event<GameAgent&> onGameAgentEntered;
  Event<GameAgent&> onGameAgentExited;

  virtual const std::string& Label() const { return label; }
  virtual const std::string& Description() const { return description; }
  const engine::Handle<zeltra::VehicleClass>& VehicleClass() const { return vehicleClass; }
  const std::vector<engine::Handle<GameAgent>>& Occupants() const { return *occupants; }
  const engine::Handle<engine::Rigidbody>& CachedBody() const { return *cachedBody_; }
  const std::vector<engine::Handle<ModuleManager>>& ModuleManagers() const { return moduleManagers; }
  bool Destroyed() const { return destroyed; }
  bool isDown() const override { return destroyed; }
  // The mounts sorted by their index. A vehicle template that never came to life works them out afresh.
  std::vector<engine::Handle<ModuleMount>> ModuleMounts();

  void onCreate() override;

  virtual void OnModuleAdded(Module& module);
  virtual void OnModuleRemoved(Module& module);
  // Every active mount of the hierarchy, each given this vehicle as its root. A mount goes after the last
  // one with a strictly smaller index, so among equal indexes the one met last comes first.
  virtual std::vector<engine::Handle<ModuleMount>> GetModuleMountsOnVehicle();
  virtual void AddModuleMount(ModuleMount& moduleMount);
  virtual void RemoveModuleMount(ModuleMount& moduleMount);
  virtual void OnEntered(GameAgent* agent);
  virtual void OnExited(GameAgent* agent);
  // The player's ship (tagged "Player") leaves word of its death in the stored settings.
  virtual void Destroy();
  virtual void Restore();

 protected:
  static void insertSorted(std::vector<engine::Handle<ModuleMount>>& mounts, ModuleMount& moduleMount);
  void listenTo(ModuleMount& moduleMount);
  bool aboard(const GameAgent& agent) const;
  void setOwnerOfAllModules(GameAgent* agent);

  Fresh<std::vector<engine::Handle<GameAgent>>> occupants;  // a copy starts empty
  std::vector<engine::Handle<ModuleMount>> moduleMounts;
  std::vector<engine::Handle<ModuleManager>> moduleManagers;
  bool destroyed = false;

 private:
  Fresh<engine::Handle<engine::Rigidbody>> cachedBody_;
  Fresh<bool> created_;
  MountSubscriptions subscriptions_{&ModuleMount::onModuleAdded, &ModuleMount::onModuleRemoved};
};

// Whether `vehicleClass` is one of `compatible` (by identity); an empty class never is.
bool isCompatibleClass(const std::vector<engine::Handle<VehicleClass>>& compatible,
                       const engine::Handle<VehicleClass>& vehicleClass);

}  // namespace game::zeltra
