#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// The listeners a component keeps on two of each mount's events, so that it can take exactly its own off
// again when the mount leaves it. A copy of the component keeps none.
class MountSubscriptions {
 public:
  using MountEvent = Event<Module&> ModuleMount::*;

  MountSubscriptions(MountEvent first, MountEvent second) : first_(first), second_(second) {}

  void add(const engine::Component& owner, ModuleMount& mount, std::function<void(Module&)> onFirst,
           std::function<void(Module&)> onSecond) {
    entries_->push_back({engine::Handle<ModuleMount>(&mount),
                         (mount.*first_).subscribe(owner, std::move(onFirst)),
                         (mount.*second_).subscribe(owner, std::move(onSecond))});
  }
  void remove(ModuleMount& mount) {
    std::erase_if(*entries_, [&](const Entry& e) {
      if (e.mount.get() != &mount) return false;
      (mount.*first_).unsubscribe(e.first);
      (mount.*second_).unsubscribe(e.second);
      return true;
    });
  }

 private:
  struct Entry {
    engine::Handle<ModuleMount> mount;
    ListenerId first;
    ListenerId second;
  };
  MountEvent first_;
  MountEvent second_;
  Fresh<std::vector<Entry>> entries_;
};

}  // namespace game::zeltra
