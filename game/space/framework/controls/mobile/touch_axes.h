#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/virtual_stick.h"

namespace game::zeltra {

// Named axes fed by on-screen sticks, for the touch controls: an axis reads the deflection of the sticks
// that feed it (summed, within -1..1), right and up positive.
class TouchAxes : public engine::ComponentOf<TouchAxes> {
 public:
  struct StickAxis {
    std::string axis;
    engine::Handle<engine::VirtualStick> stick;
    bool vertical = false;  // the stick's up-down deflection rather than its left-right one
  };
  std::vector<StickAxis> stickAxes;

  bool HasAxis(std::string_view name) const;
  float Axis(std::string_view name) const;
};

}  // namespace game::zeltra
