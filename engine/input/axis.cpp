/*
 * Steps a smoothed axis one frame toward its raw value.
 */
#include "engine/input/axis.h"

#include <algorithm>
#include <cmath>

namespace engine {

float smoothAxis(const AxisSettings& settings, float current, float raw, float frameTime) {
  if (settings.snap && raw != 0.0f && current != 0.0f && std::signbit(raw) != std::signbit(current))
    current = 0.0f;
  const float rate = raw == 0.0f ? settings.gravity : settings.sensitivity;
  const float step = rate * frameTime;
  // The min and max prevent overshoot: from 0.9, a 0.2 step toward 1 gives 1.
  if (current < raw) return std::min(current + step, raw);
  return std::max(current - step, raw);
}

}  // namespace engine
