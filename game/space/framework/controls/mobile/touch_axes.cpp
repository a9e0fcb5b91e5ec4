/*
 * Looks up named axes in a list of on-screen sticks, adding up those that share a name.
 */
#include "game/space/framework/controls/mobile/touch_axes.h"

#include <algorithm>

namespace game::zeltra {

bool TouchAxes::HasAxis(std::string_view name) const {
  return std::any_of(stickAxes.begin(), stickAxes.end(),
                     [name](const StickAxis& a) { return a.axis == name; });
}

float TouchAxes::Axis(std::string_view name) const {
  float value = 0.0f;
  for (const StickAxis& a : stickAxes) {
    const engine::VirtualStick* stick = a.stick.get();
    if (a.axis != name || stick == nullptr) continue;
    value += a.vertical ? stick->vertical() : stick->horizontal();
  }
  // Two sticks at 0.7 and 0.6 sum to 1.3 and read as 1.
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace game::zeltra
