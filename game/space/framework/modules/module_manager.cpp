/*
 * Hands modules to the subclass hooks: creation subscribes to the mounts in the hierarchy and
 * records the modules there, and start replays that record through OnModuleMounted.
 */
#include "game/space/framework/modules/module_manager.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void ModuleManager::listenTo(ModuleMount& moduleMount) {
  subscriptions_.add(
      *this, moduleMount, [this](Module& m) { OnModuleMounted(m); },
      [this](Module& m) { OnModuleUnmounted(m); });
}

void ModuleManager::onCreate() {
  for (ModuleMount* mount : object().getComponentsInChildren<ModuleMount>()) listenTo(*mount);
  unmountedModules.clear();
  if (loadUnmountedModules) {
    for (Module* module : object().getComponentsInChildren<Module>()) unmountedModules.emplace_back(module);
  }
}

void ModuleManager::onStart() {
  // Works on a copy, so a hook may change unmountedModules without invalidating the loop.
  const std::vector<engine::Handle<Module>> recorded = unmountedModules;
  for (const auto& m : recorded) {
    if (Module* module = m.get()) OnModuleMounted(*module);
  }
}

void ModuleManager::OnModuleMountAdded(ModuleMount& moduleMount) {
  // This manager was not yet listening when the module was mounted, so it is handed over directly.
  if (Module* mounted = moduleMount.MountedModule()) OnModuleMounted(*mounted);
  listenTo(moduleMount);
}

void ModuleManager::OnModuleMountRemoved(ModuleMount& moduleMount) {
  if (Module* mounted = moduleMount.MountedModule()) OnModuleUnmounted(*mounted);
  subscriptions_.remove(moduleMount);
}

}  // namespace game::zeltra
