/*
 * Keeps a vehicle's occupants, module mounts and module managers in step. onCreate gathers the
 * managers and sorted mounts and listens to the mounts; AddModuleMount and RemoveModuleMount keep
 * that up to date later. OnEntered and OnExited switch the managers on and off and pass on
 * ownership of the loaded modules. Destroy and Restore flip one flag and raise their events only
 * when it changes.
 */
#include "game/space/framework/vehicles/vehicle.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "game/core/stored_keys.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/world/sorted_insert.h"

namespace game::zeltra {

namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

std::vector<engine::Handle<ModuleMount>> Vehicle::ModuleMounts() {
  // Before onCreate has run the stored list is not filled, so the hierarchy is searched, which
  // also sets the root of each mount found.
  if (*created_) return moduleMounts;
  return GetModuleMountsOnVehicle();
}

void Vehicle::onCreate() {
  *cachedBody_ = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
  moduleManagers.clear();
  for (ModuleManager* manager : object().getComponentsInChildren<ModuleManager>())
    moduleManagers.emplace_back(manager);
  moduleMounts = GetModuleMountsOnVehicle();
  for (const auto& m : moduleMounts) {
    if (ModuleMount* mount = m.get()) listenTo(*mount);
  }
  *created_ = true;
}

void Vehicle::listenTo(ModuleMount& moduleMount) {
  subscriptions_.add(
      *this, moduleMount, [this](Module& m) { OnModuleAdded(m); }, [this](Module& m) { OnModuleRemoved(m); });
}

void Vehicle::insertSorted(std::vector<engine::Handle<ModuleMount>>& mounts, ModuleMount& moduleMount) {
  // Into indexes 1, 3 a new 2 goes between them, and so does a new 3, ahead of the equal one.
  insertAfterLastSmaller(mounts, moduleMount, [](const ModuleMount& m) { return m.SortingIndex(); });
}

std::vector<engine::Handle<ModuleMount>> Vehicle::GetModuleMountsOnVehicle() {
  std::vector<engine::Handle<ModuleMount>> mounts;
  for (ModuleMount* mount : object().getComponentsInChildren<ModuleMount>()) {
    mount->SetRootTransform(object().handle());
    insertSorted(mounts, *mount);
  }
  return mounts;
}

void Vehicle::AddModuleMount(ModuleMount& moduleMount) {
  moduleMount.SetRootTransform(object().handle());
  insertSorted(moduleMounts, moduleMount);
  // Looping over a copy keeps the iteration valid if a manager changes the vehicle's list while it
  // is being told.
  const std::vector<engine::Handle<ModuleManager>> managers = moduleManagers;
  for (const auto& m : managers) {
    if (ModuleManager* manager = m.get()) manager->OnModuleMountAdded(moduleMount);
  }
  listenTo(moduleMount);
}

void Vehicle::RemoveModuleMount(ModuleMount& moduleMount) {
  auto listed = std::find_if(moduleMounts.begin(), moduleMounts.end(),
                             [&](const engine::Handle<ModuleMount>& m) { return m.get() == &moduleMount; });
  // A mount that is not listed is ignored, and the managers hear nothing of it.
  if (listed == moduleMounts.end()) return;
  // Taken out before the managers are told, so one that reads the stored list no longer finds it.
  moduleMounts.erase(listed);
  const std::vector<engine::Handle<ModuleManager>> managers = moduleManagers;
  for (const auto& m : managers) {
    if (ModuleManager* manager = m.get()) manager->OnModuleMountRemoved(moduleMount);
  }
  subscriptions_.remove(moduleMount);
}

void Vehicle::OnModuleAdded(Module& module) {
  // With nobody aboard the module's owner is left as it is; OnEntered sets it when someone boards.
  if (occupants->empty()) return;
  module.SetOwner(occupants->front().get());
}

void Vehicle::OnModuleRemoved(Module& module) {
  if (occupants->empty()) return;
  module.SetOwner(nullptr);
}

bool Vehicle::aboard(const GameAgent& agent) const {
  return std::any_of(occupants->begin(), occupants->end(),
                     [&](const engine::Handle<GameAgent>& a) { return a.get() == &agent; });
}

void Vehicle::setOwnerOfAllModules(GameAgent* agent) {
  // Both the mounts and each mount's modules are copied, so a change to either list during
  // SetOwner cannot break the loops.
  const std::vector<engine::Handle<ModuleMount>> mounts = moduleMounts;
  for (const auto& m : mounts) {
    ModuleMount* mount = m.get();
    if (mount == nullptr) continue;
    const std::vector<engine::Handle<Module>> loaded = mount->Modules();
    for (const auto& each : loaded) {
      if (Module* module = each.get()) module->SetOwner(agent);
    }
  }
}

void Vehicle::OnEntered(GameAgent* agent) {
  // An agent already aboard is not added again, so boarding twice raises no second event.
  if (agent == nullptr || aboard(*agent)) return;
  // Listed before the managers wake and the events go out, so their code already finds the agent
  // among the occupants.
  occupants->emplace_back(agent);
  const std::vector<engine::Handle<ModuleManager>> managers = moduleManagers;
  for (const auto& m : managers) {
    if (ModuleManager* manager = m.get()) manager->ActivateModuleManager();
  }
  setOwnerOfAllModules(agent);
  onGameAgentEntered.raise(*agent);
  if (agent->isPlayer) {
    onEnteredByPlayer.raise();
  } else {
    onEnteredByAI.raise();
  }
}

void Vehicle::OnExited(GameAgent* agent) {
  if (agent == nullptr) return;
  if (aboard(*agent)) {
    std::erase_if(*occupants, [&](const engine::Handle<GameAgent>& a) { return a.get() == agent; });
    onGameAgentExited.raise(*agent);
    if (occupants->empty()) onExitedAll.raise();
  }
  // While someone is still aboard the managers stay active and the modules keep their owner. An
  // agent that was never aboard also gets here, so on an empty vehicle the shutdown below simply
  // runs again.
  if (!occupants->empty()) return;
  const std::vector<engine::Handle<ModuleManager>> managers = moduleManagers;
  for (const auto& m : managers) {
    if (ModuleManager* manager = m.get()) manager->DeactivateModuleManager();
  }
  setOwnerOfAllModules(nullptr);
}

void Vehicle::Destroy() {
  if (destroyed) return;
  if (object().hasTag(kPlayerTag)) settings().setString(keys::kSkarvelDeath, flags::kTrue);
  // Set before the event, so a listener that calls Destroy again returns at once.
  destroyed = true;
  onDestroyed.raise();
}

bool isCompatibleClass(const std::vector<engine::Handle<VehicleClass>>& compatible,
                       const engine::Handle<VehicleClass>& vehicleClass) {
  // The test of `c` comes first because two empty handles could otherwise compare equal and match.
  return std::any_of(compatible.begin(), compatible.end(),
                     [&](const engine::Handle<VehicleClass>& c) { return c && c == vehicleClass; });
}

void Vehicle::Restore() {
  if (!destroyed) return;
  destroyed = false;
  onRestored.raise();
}

}  // namespace game::zeltra
