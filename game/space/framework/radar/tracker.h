#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/radar/trackable.h"

namespace game::zeltra {

// A vehicle's radar set: it tracks every activated target on the scene's radar except those of its own
// vehicle.
class Tracker : public engine::ComponentOf<Tracker, ModuleManager> {
 public:
  // In the order the targets were put on the radar.
  std::vector<Trackable*> Targets() const;
  // Whether Targets() lists `target`, without building the list: a ship that holds a target asks this
  // every frame and needs the whole list only when it looks for another.
  bool Tracks(const Trackable& target) const;
};

}  // namespace game::zeltra
