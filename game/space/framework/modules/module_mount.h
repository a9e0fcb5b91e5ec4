#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/shared/event.h"
#include "game/space/framework/modules/module.h"

namespace game::zeltra {

// A point on a vehicle that holds modules: any number loaded, at most one mounted. Only the mounted
// module's object is active. Every change is announced through the four events, which the vehicle and
// its module managers listen to.
//
// The creation step loads the modules already placed under the mount, then makes the default modules
// from their templates; with the defaults the first module loaded is mounted and the others wait,
// switched off.
class ModuleMount : public engine::ComponentOf<ModuleMount> {
 public:
  std::string label = "Module Mount";
  std::string m_ID = "Module Mount";
  bool specifyMountableTypes = false;
  std::vector<engine::Handle<ModuleType>> mountableTypes;
  std::vector<engine::Handle<engine::SceneObject>>
      attachmentPoints;  // for the modules; the mount ignores them
  bool mountFirstAvailableModuleAtStart = true;
  int sortingIndex = 0;  // the mount's place in its vehicle's list, lowest first
  bool loadExistingChildModules = true;
  std::vector<engine::Handle<Module>> defaultModuleTemplates;  // modules on the roots of object templates
  bool createDefaultModulesAtStart = true;

  Event<Module&> onModuleMounted;
  Event<Module&> onModuleUnmounted;
  Event<Module&> onModuleAdded;
  Event<Module&> onModuleRemoved;

  const std::string& Label() const { return label; }
  const std::string& ID() const { return m_ID; }
  const std::vector<engine::Handle<ModuleType>>& MountableTypes() const { return mountableTypes; }
  const std::vector<engine::Handle<engine::SceneObject>>& AttachmentPoints() const {
    return attachmentPoints;
  }
  int SortingIndex() const { return sortingIndex; }
  const std::vector<engine::Handle<Module>>& DefaultModuleTemplates() const { return defaultModuleTemplates; }
  // The loaded modules in the order they were loaded.
  const std::vector<engine::Handle<Module>>& Modules() const { return modules; }
  // Index in Modules() of the mounted module, -1 when none is.
  int MountedModuleIndex() const { return mountedModuleIndex; }
  const engine::Handle<engine::SceneObject>& RootTransform() const { return rootTransform; }
  // The vehicle root, passed on to every loaded module in list order.
  void SetRootTransform(engine::Handle<engine::SceneObject> root);

  void onCreate() override;

  // Loads a module: it moves onto the mount, switched off, and is mounted at once when asked. A module
  // of a kind the mount does not accept is ignored without a word.
  void AddModule(Module& module, bool mountImmediately);
  // Drops a loaded module, unmounting it first when it is the mounted one.
  void RemoveModule(Module& moduleToRemove);

  // Mounts the next (or previous) loaded module, wrapping round; with nothing mounted, forward mounts
  // the first and backward the last. Nothing happens with fewer than two modules.
  virtual void Cycle(bool forward);
  // A negative index only unmounts; an index past the last module changes nothing.
  virtual void MountModule(int newMountedModuleIndex);
  virtual void UnmountActiveModule();
  // Unmounts what is mounted first, so mounting the mounted module again raises both events.
  virtual void MountModule(Module* module);
  // The first loaded module with this ID; none: nothing happens.
  virtual void MountModule(std::string_view moduleID);
  // Unmounts and drops every module without raising any event.
  virtual void UnmountAllModules();
  virtual Module* MountedModule() const;

 protected:
  bool accepts(const Module& module) const;
  void takeOverCopiedModules();
  void placeOnMount(engine::SceneObject& moduleObject);
  int indexOf(const Module& module) const;

  engine::Handle<engine::SceneObject> rootTransform;
  std::vector<engine::Handle<Module>> modules;
  int mountedModuleIndex = -1;
};

}  // namespace game::zeltra
