#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/resource_container.h"

namespace game::zeltra {

// A bar showing how full the container of the module mounted on one mount is. A mounted module without
// a container (or one of no capacity) leaves the bar as it was.
class ResourceContainerFillBar : public engine::ComponentOf<ResourceContainerFillBar> {
 public:
  engine::Handle<ModuleMount> moduleMount;
  engine::Handle<engine::Image> fillBarImage;

  ResourceContainer* Container() const { return resourceContainer.get(); }

  void onCreate() override;
  void onFrame() override;
  void OnModuleMounted(Module& module);
  void OnModuleUnmounted(Module& module);

 private:
  engine::Handle<ResourceContainer> resourceContainer;
};

}  // namespace game::zeltra
