/*
 * Follows the module on one mount and draws how full its container is. The mount's two events swap
 * the container handle, and the frame step only reads it, so mounting and drawing need no order
 * between them.
 */
#include "game/space/framework/hud/resource_container_fill_bar.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void ResourceContainerFillBar::onCreate() {
  ModuleMount* mount = moduleMount.get();
  if (mount == nullptr) return;
  mount->onModuleMounted.subscribe(*this, [this](Module& m) { OnModuleMounted(m); });
  mount->onModuleUnmounted.subscribe(*this, [this](Module& m) { OnModuleUnmounted(m); });
  // A mount created before the bar has already mounted its first module.
  if (Module* mounted = mount->MountedModule()) OnModuleMounted(*mounted);
}

void ResourceContainerFillBar::OnModuleMounted(Module& module) {
  resourceContainer = engine::Handle<ResourceContainer>(module.object().getComponent<ResourceContainer>());
}

void ResourceContainerFillBar::OnModuleUnmounted(Module& /*module*/) {
  // With the handle empty, onFrame returns early and the image keeps its last fill.
  resourceContainer.reset();
}

void ResourceContainerFillBar::onFrame() {
  const ResourceContainer* container = resourceContainer.get();
  engine::Image* image = fillBarImage.get();
  // The capacity test comes before the division; 30 of 120 then gives 0.25.
  if (container == nullptr || image == nullptr || container->CapacityFloat() <= 0.0f) return;
  image->setFillAmount(container->CurrentAmountFloat() / container->CapacityFloat());
}

}  // namespace game::zeltra
