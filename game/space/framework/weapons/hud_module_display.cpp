/*
 * Shows the module on a mount as a label, an icon and, for a weapon, its resource amounts. Mount
 * events reach HUDModuleDisplay, which tests the module and hands it to its display item. A weapon
 * item then ties each resource line to one of the weapon's containers, and the frame update reads
 * amounts through those ties without searching again. The mount has to be changed through
 * SetModuleMount, which moves the event subscriptions along with the handle.
 */
#include "game/space/framework/weapons/hud_module_display.h"

#include <algorithm>
#include <string>

#include "game/space/framework/weapons/weapon.h"

namespace game::zeltra {

namespace {

const Weapon* weaponOf(const Module* module) {
  return module != nullptr ? module->object().getComponent<Weapon>() : nullptr;
}

}  // namespace

void UIResourceDisplayItem::UpdateDisplay() {
  const ResourceContainerBase* container = resourceContainer.get();
  if (container == nullptr) return;
  if (TamrikText* text = resourceDisplayText.get()) {
    // The text takes the whole-number amounts and the bar the fractional ones: 45 of 100 reads
    // "45/100" and fills the bar to 0.45.
    text->setText(std::to_string(container->CurrentAmountInteger()) + "/" +
                  std::to_string(container->CapacityInteger()));
  }
  if (UIFillBarController* bar = resourceDisplayBar.get()) {
    // A container of no capacity shows an empty bar rather than no number at all.
    const float capacity = container->CapacityFloat();
    bar->SetFillAmount(capacity > 0.0f ? container->CurrentAmountFloat() / capacity : 0.0f);
  }
}

void HUDModuleDisplayItem::onStart() {
  // The test is virtual, so a weapon item refuses a starting module without a weapon; null is
  // refused too.
  if (CanDisplayModule(startingModuleToDisplay.get())) DisplayModule(startingModuleToDisplay.get());
}

void HUDModuleDisplayItem::DisplayModule(Module* module) {
  if (module == nullptr) {
    displayedModule = {};
    return;
  }
  if (TamrikText* label = labelText.get()) label->setText(module->Label());
  if (engine::Image* image = m_Image.get()) {
    const auto& sprites = module->Sprites();
    // Checked as a signed number before the cast, which would turn a negative index into a huge
    // one. Index 1 with a single sprite fails 1 < 1 and leaves the handle empty.
    const bool listed = imageSpriteIndex >= 0 && imageSpriteIndex < static_cast<int>(sprites.size());
    const engine::Handle<engine::Sprite> sprite =
        listed ? sprites[static_cast<std::size_t>(imageSpriteIndex)] : engine::Handle<engine::Sprite>();
    if (sprite) {
      image->setEnabled(true);
      image->sprite = sprite;
    } else if (disableImageIfSpriteNotFound) {
      // With the flag off, the image keeps its earlier sprite and enabled state.
      image->setEnabled(false);
    }
  }
  displayedModule = engine::Handle<Module>(module);
}

bool HUDModuleDisplayItem::IsDisplaying(const Module* module) const {
  // The first test keeps a null module from matching an empty display.
  return displayedModule && displayedModule.get() == module;
}

bool HUDWeaponModuleDisplayItem::CanDisplayModule(const Module* module) const {
  return HUDModuleDisplayItem::CanDisplayModule(module) && weaponOf(module) != nullptr;
}

void HUDWeaponModuleDisplayItem::DisplayModule(Module* module) {
  const Weapon* weapon = weaponOf(module);
  // Returns before the base call, so a module without a weapon leaves the label, the icon and
  // displayedModule as they were.
  if (weapon == nullptr) return;
  HUDModuleDisplayItem::DisplayModule(module);
  for (UIResourceDisplayItem& item : resourceDisplayItems) {
    const ResourceHandler* match = nullptr;
    // A line without a type matches nothing; otherwise its null could equal the null type of a
    // container.
    if (item.resourceType) {
      const auto& handlers = weapon->ResourceHandlers();
      // The first handler of the type wins, so a second container of the same type is not shown on
      // this line.
      const auto found = std::find_if(handlers.begin(), handlers.end(), [&item](const ResourceHandler& h) {
        const ResourceContainerBase* c = h.resourceContainer.get();
        return c != nullptr && c->ResourceType().get() == item.resourceType.get();
      });
      if (found != handlers.end()) match = &*found;
    }
    engine::SceneObject* toggle = item.toggleObject.get();
    if (match != nullptr) {
      if (toggle != nullptr) toggle->setActive(true);
      item.resourceContainer = match->resourceContainer;
    } else if (disableResourceDisplayIfNotFound && toggle != nullptr) {
      toggle->setActive(false);
    }
  }
}

void HUDWeaponModuleDisplayItem::UpdateDisplay() {
  for (UIResourceDisplayItem& item : resourceDisplayItems) item.UpdateDisplay();
}

void HUDModuleDisplay::listen(ModuleMount& mount) {
  subscriptions_.add(
      *this, mount, [this](Module& m) { OnModuleMounted(&m); }, [this](Module& m) { OnModuleUnmounted(&m); });
}

void HUDModuleDisplay::onCreate() {
  if (ModuleMount* mount = moduleMount.get()) listen(*mount);
}

void HUDModuleDisplay::SetModuleMount(ModuleMount* mount) {
  // Unsubscribes while the old handle is still held; once it is overwritten, the old mount could
  // go on driving the item.
  if (ModuleMount* previous = moduleMount.get()) subscriptions_.remove(*previous);
  moduleMount = engine::Handle<ModuleMount>(mount);
  if (mount == nullptr) return;
  listen(*mount);
  // A module already on the mount raises no new event, so it is passed on by hand;
  // CanDisplayModule refuses null.
  OnModuleMounted(mount->MountedModule());
}

void HUDModuleDisplay::OnModuleMounted(Module* module) {
  HUDModuleDisplayItem* item = moduleDisplayItem.get();
  if (item != nullptr && CanDisplayModule(module)) item->DisplayModule(module);
}

void HUDModuleDisplay::OnModuleUnmounted(Module* /*module*/) {
  if (HUDModuleDisplayItem* item = moduleDisplayItem.get()) item->object().setActive(false);
}

bool HUDModuleDisplay::CanDisplayModule(const Module* module) const {
  if (module == nullptr) return false;
  // With this set, the list alone decides: types match by identity, an empty list admits nothing,
  // and the item's own test is not asked. A weapon item still turns away a listed module without a
  // weapon in its DisplayModule.
  if (specifyModuleTypes) {
    return std::any_of(
        displayableModuleTypes.begin(), displayableModuleTypes.end(),
        [module](const engine::Handle<ModuleType>& t) { return t.get() == module->GetModuleType().get(); });
  }
  const HUDModuleDisplayItem* item = moduleDisplayItem.get();
  return item != nullptr && item->CanDisplayModule(module);
}

void HUDModuleDisplay::onFrame() {
  // Runs each frame so that amounts spent since the mount show; the plain item's version does
  // nothing.
  if (HUDModuleDisplayItem* item = moduleDisplayItem.get()) item->UpdateDisplay();
}

}  // namespace game::zeltra
