#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/space/framework/hud/ui_fill_bar_controller.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/mount_subscriptions.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

// One resource line of a weapon's display: "45/100" and a bar, for the weapon's container of one type.
class UIResourceDisplayItem {
 public:
  engine::Handle<zeltra::ResourceType> resourceType;
  engine::Handle<engine::SceneObject> toggleObject;
  engine::Handle<TamrikText> resourceDisplayText;
  engine::Handle<UIFillBarController> resourceDisplayBar;
  engine::Handle<ResourceContainerBase> resourceContainer;  // found when a weapon is displayed

  virtual ~UIResourceDisplayItem() = default;
  virtual void UpdateDisplay();
};

// Shows a module's label and one of its icons.
class HUDModuleDisplayItem : public engine::ComponentOf<HUDModuleDisplayItem> {
 public:
  engine::Handle<TamrikText> labelText;
  engine::Handle<engine::Image> m_Image;
  int imageSpriteIndex = 1;
  bool disableImageIfSpriteNotFound = true;
  engine::Handle<Module> startingModuleToDisplay;
  engine::Handle<Module> displayedModule;

  void onStart() override;
  virtual bool CanDisplayModule(const Module* module) const { return module != nullptr; }
  // None only forgets what was displayed; the texts and the icon stay.
  virtual void DisplayModule(Module* module);
  bool IsDisplaying(const Module* module) const;
  virtual void UpdateDisplay() {}
};

// A weapon module's display: its label and icon, and a line per resource the weapon spends.
class HUDWeaponModuleDisplayItem
    : public engine::ComponentOf<HUDWeaponModuleDisplayItem, HUDModuleDisplayItem> {
 public:
  std::vector<UIResourceDisplayItem> resourceDisplayItems;
  bool disableResourceDisplayIfNotFound = true;

  bool CanDisplayModule(const Module* module) const override;
  void DisplayModule(Module* module) override;
  void UpdateDisplay() override;
};

// Follows one module mount and shows what is mounted on it. An unmount hides the item, whatever was
// mounted; a later mount changes the item's contents without showing it again.
class HUDModuleDisplay : public engine::ComponentOf<HUDModuleDisplay> {
 public:
  engine::Handle<ModuleMount> moduleMount;
  engine::Handle<HUDModuleDisplayItem> moduleDisplayItem;
  bool specifyModuleTypes = false;
  std::vector<engine::Handle<ModuleType>> displayableModuleTypes;

  void onCreate() override;
  // Shows what the new mount holds now.
  virtual void SetModuleMount(ModuleMount* mount);
  virtual void OnModuleMounted(Module* module);
  virtual void OnModuleUnmounted(Module* module);
  virtual bool CanDisplayModule(const Module* module) const;
  void onFrame() override;

 private:
  void listen(ModuleMount& mount);

  MountSubscriptions subscriptions_{&ModuleMount::onModuleMounted, &ModuleMount::onModuleUnmounted};
};

}  // namespace game::zeltra
