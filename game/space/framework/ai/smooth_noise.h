#pragma once

namespace game::zeltra {

// Two-dimensional gradient noise in 0..1: smooth, the same for the same inputs on every run, and 0.5 at
// every whole-numbered point.
float smoothNoise(float x, float y);

}  // namespace game::zeltra
