#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kFixedStep = 0.02f;
inline constexpr float kMaxFrameTime = 1.0f / 3.0f;

// Game time. Frame time is single precision as on the device; the running clocks are double so that
// long sessions do not drift, and read as float where components compare them.
struct Time {
  float deltaTime = 0.0f;  // this frame's scaled frame time (the fixed step inside physics steps)
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = kFixedStep;
  double time = 0.0;  // scaled game time at the start of this frame
  double unscaledTime = 0.0;
  double sceneLoadTime = 0.0;  // game time at which the active scene was loaded
  std::int64_t frameCount = 0;
  bool inPhysicsStep = false;

  float now() const { return static_cast<float>(time); }
  float sinceSceneLoad() const { return static_cast<float>(time - sceneLoadTime); }
};

}  // namespace engine
