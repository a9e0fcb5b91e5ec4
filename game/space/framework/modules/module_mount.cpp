/*
 * Keeps a mount's list of loaded modules and the index of the mounted one. Creation first repairs
 * a list copied from another mount, then loads child modules and finally templates, all through
 * AddModule. The index and ID forms of MountModule, and Cycle, end in the pointer form, which
 * unmounts the current module before it activates the next. Listeners run in the middle of these
 * steps and may change the list, so loops that call out to modules use a copy and indices are
 * looked up again afterwards.
 */
#include "game/space/framework/modules/module_mount.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace game::zeltra {

namespace {

constexpr const char* kIncompatibleChild =
    "Skipping loading of child module as it is an incompatible type for this module mount.";
constexpr const char* kNotLoaded =
    "Cannot mount a module that hasn't been added to the module mount yet. Call the AddModule function "
    "first.";

}  // namespace

void ModuleMount::SetRootTransform(engine::Handle<engine::SceneObject> root) {
  rootTransform = root;
  // The stored root also serves modules added later, which get it in AddModule. The loop runs over
  // a copy because a module's listeners may load or drop modules.
  const std::vector<engine::Handle<Module>> loaded = modules;
  for (const auto& m : loaded) {
    if (Module* module = m.get()) module->SetRootTransform(root);
  }
}

bool ModuleMount::accepts(const Module& module) const {
  if (!specifyMountableTypes) return true;
  // An empty entry in the list matches nothing, so with the restriction on, a module without a
  // type is refused, and an empty list refuses every module.
  return std::any_of(mountableTypes.begin(), mountableTypes.end(),
                     [&](const engine::Handle<ModuleType>& t) { return t && t == module.moduleType; });
}

void ModuleMount::placeOnMount(engine::SceneObject& moduleObject) {
  moduleObject.setLocalPosition(engine::Vec3(0.0f));
  moduleObject.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

int ModuleMount::indexOf(const Module& module) const {
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].get() == &module) return static_cast<int>(i);
  }
  return -1;
}

void ModuleMount::takeOverCopiedModules() {
  // A copy of a live mount (or of a template) comes with the original's list: each entry becomes the
  // copy's own module of the same name and ID, and one that the copy lacks is dropped.
  const std::vector<Module*> own = object().getComponentsInChildren<Module>(/*includeInactive=*/true);
  for (auto& m : modules) {
    const Module* listed = m.get();
    // Entries already under this mount stay as they are. Empty ones are passed over here and
    // erased after the loop.
    if (listed == nullptr || listed->object().isDescendantOf(object())) continue;
    auto match = std::find_if(own.begin(), own.end(), [&](const Module* o) {
      return o->object().name() == listed->object().name() && o->ID() == listed->ID();
    });
    m = match != own.end() ? engine::Handle<Module>(*match) : engine::Handle<Module>();
  }
  std::erase_if(modules, [](const engine::Handle<Module>& m) { return !m; });
  // Dropped entries can leave the index past the end: index 2 with two modules left becomes -1, so
  // nothing counts as mounted.
  if (mountedModuleIndex >= static_cast<int>(modules.size())) mountedModuleIndex = -1;
}

void ModuleMount::onCreate() {
  takeOverCopiedModules();
  if (loadExistingChildModules) {
    for (Module* module : object().getComponentsInChildren<Module>()) {
      if (!accepts(*module)) {
        log().warning(kIncompatibleChild);
        continue;
      }
      // Skips modules taken over from a copied list, and also a later child whose ID an earlier
      // child has already brought in.
      const bool known = std::any_of(modules.begin(), modules.end(), [&](const engine::Handle<Module>& m) {
        return m && m->ID() == module->ID();
      });
      if (known) continue;
      placeOnMount(module->object());
      // The index is tested afresh for each module: the first of three is mounted and sets it to
      // 0, so the other two are only loaded.
      AddModule(*module, mountFirstAvailableModuleAtStart && mountedModuleIndex == -1);
    }
  }
  if (createDefaultModulesAtStart) {
    for (const auto& entry : defaultModuleTemplates) {
      const Module* source = entry.get();
      if (source == nullptr) continue;
      if (!accepts(*source)) {
        log().warning("Skipping the default module template " + source->object().name() +
                      " as its module type is incompatible with the module mount " + object().name() + ".");
        continue;
      }
      engine::SceneObject& made = scene().instantiate(source->object(), &object());
      placeOnMount(made);
      if (Module* module = made.getComponent<Module>()) {
        AddModule(*module, mountFirstAvailableModuleAtStart && mountedModuleIndex == -1);
      }
    }
  }
}

void ModuleMount::AddModule(Module& module, bool mountImmediately) {
  if (!accepts(module)) return;
  engine::SceneObject& moduleObject = module.object();
  if (object().isDescendantOf(moduleObject)) {
    // Switching the module off would switch the mount off with it.
    log().error("The module " + moduleObject.name() + " cannot be loaded into the module mount " +
                object().name() + " that it carries.");
    return;
  }
  // The root goes in first, so the module's parts know their vehicle before any listener hears of
  // the module or it is mounted.
  module.SetRootTransform(rootTransform);
  moduleObject.setParent(&object(), /*keepWorld=*/true);
  placeOnMount(moduleObject);
  moduleObject.setActive(false);
  modules.emplace_back(&module);
  onModuleAdded.raise(module);
  if (mountImmediately) {
    MountModule(&module);
  } else {
    // A module that is only loaded still raises its own onUnmounted, although it was never
    // mounted. The mount's onModuleUnmounted stays silent.
    module.Unmount();
  }
}

void ModuleMount::RemoveModule(Module& moduleToRemove) {
  int index = indexOf(moduleToRemove);
  if (index < 0) return;
  if (index == mountedModuleIndex) {
    UnmountActiveModule();
    index = indexOf(moduleToRemove);  // a listener may have changed the list
    if (index < 0) return;
  }
  modules.erase(modules.begin() + index);
  // Keep pointing at the module that is mounted, not at whatever slid into its place.
  if (mountedModuleIndex > index) --mountedModuleIndex;
  // The module is out of the list by now, but its object is neither destroyed nor moved away from
  // the mount here.
  onModuleRemoved.raise(moduleToRemove);
}

void ModuleMount::Cycle(bool forward) {
  const int count = static_cast<int>(modules.size());
  if (count <= 1) return;
  // With three modules, forward from 2 gives 3 and wraps to 0, and backward from 0 gives -1 and
  // wraps to 2. With nothing mounted, backward gives -2, which also ends at 2.
  int next = forward ? mountedModuleIndex + 1 : mountedModuleIndex - 1;
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  MountModule(next);
}

void ModuleMount::MountModule(int newMountedModuleIndex) {
  if (newMountedModuleIndex < 0) {
    MountModule(static_cast<Module*>(nullptr));
  } else if (newMountedModuleIndex < static_cast<int>(modules.size())) {
    // An entry whose module is gone yields null, which only unmounts.
    MountModule(modules[static_cast<std::size_t>(newMountedModuleIndex)].get());
  }
}

void ModuleMount::UnmountActiveModule() {
  if (mountedModuleIndex < 0) return;
  // The index is cleared last, so MountedModule() still returns this module while its listeners
  // run. If the module is already gone, no event is raised and only the index is reset.
  if (Module* module = MountedModule()) {
    module->Unmount();
    module->object().setActive(false);
    onModuleUnmounted.raise(*module);
  }
  mountedModuleIndex = -1;
}

void ModuleMount::MountModule(Module* module) {
  // Unmounting comes before the lookup, so asking for a module that was never loaded logs an error
  // and leaves the mount empty.
  UnmountActiveModule();
  if (module == nullptr) return;
  const int index = indexOf(*module);
  if (index < 0) {
    log().error(kNotLoaded);
    return;
  }
  module->object().setActive(true);
  module->Mount(*this);
  // Set before the mount's event, so its listeners find the new module through MountedModule().
  // The module's own onMounted listeners run earlier and do not.
  mountedModuleIndex = index;
  onModuleMounted.raise(*module);
}

void ModuleMount::MountModule(std::string_view moduleID) {
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i] && modules[i]->ID() == moduleID) {
      MountModule(static_cast<int>(i));
      return;
    }
  }
}

void ModuleMount::UnmountAllModules() {
  const std::vector<engine::Handle<Module>> loaded = modules;
  for (const auto& m : loaded) {
    if (Module* module = m.get()) {
      // Every loaded module raises its own onUnmounted here, even one that was waiting; only the
      // mount's events are left out.
      module->Unmount();
      module->object().setActive(false);
    }
  }
  modules.clear();
  mountedModuleIndex = -1;
}

Module* ModuleMount::MountedModule() const {
  if (mountedModuleIndex < 0 || mountedModuleIndex >= static_cast<int>(modules.size())) return nullptr;
  return modules[static_cast<std::size_t>(mountedModuleIndex)].get();
}

}  // namespace game::zeltra
