#pragma once

#include <optional>

#include "game/space/framework/input/custom_input.h"

namespace game::zeltra {

// The throttle after one frame of its keys: up wins when both are held. Not clamped: the engines hold it
// to their limits, and the next frame starts from what they kept.
inline float rampedThrottle(float throttle, const CustomInput& up, const CustomInput& down, float perSecond,
                            float frameTime, const engine::Input* input) {
  if (up.Pressed(input)) return throttle + perSecond * frameTime;
  if (down.Pressed(input)) return throttle - perSecond * frameTime;
  return throttle;
}

// Boost goes on when its key goes down and off when it comes up; on every other frame it is left alone.
inline std::optional<float> boostEdge(const CustomInput& boost, const engine::Input* input) {
  if (boost.Down(input)) return 1.0f;
  if (boost.Up(input)) return 0.0f;
  return std::nullopt;
}

}  // namespace game::zeltra
