#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/mount_subscriptions.h"

namespace game::zeltra {

// The base of every vehicle part that reacts to the modules in use (weapons, aim, health, radar...). It
// listens to the mounts in its own hierarchy and hands each mounted and unmounted module to the
// subclass. At scene start a module may arrive twice: once from its mount's event, when the mount loads
// after the manager's creation step, and once more from the manager's start step, which replays the
// modules that were active when the manager was created. Subclasses must take a repeat calmly.
class ModuleManager : public engine::ComponentOf<ModuleManager> {
 public:
  bool loadUnmountedModules = true;
  std::vector<engine::Handle<Module>> unmountedModules;  // recorded at the creation step, replayed at start

  void onCreate() override;
  void onStart() override;

  // A vehicle calls these when a mount joins or leaves it during play.
  virtual void OnModuleMountAdded(ModuleMount& moduleMount);
  virtual void OnModuleMountRemoved(ModuleMount& moduleMount);
  virtual void OnModuleMounted(Module& /*module*/) {}
  virtual void OnModuleUnmounted(Module& /*module*/) {}
  // Each time an occupant enters the vehicle, and once its last occupant has left.
  virtual void ActivateModuleManager() {}
  virtual void DeactivateModuleManager() {}

 private:
  void listenTo(ModuleMount& moduleMount);

  MountSubscriptions subscriptions_{&ModuleMount::onModuleMounted, &ModuleMount::onModuleUnmounted};
};

}  // namespace game::zeltra
