#pragma once

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game {

// Freezes every body under it at the start: props that should stay put however they are hit.
class isKinematic : public engine::ComponentOf<isKinematic> {
 public:
  void onStart() override;

 private:
  std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;
};

// Cuts the renderer's surface away and back in a sine of time.
class DissolveOverTime : public engine::ComponentOf<DissolveOverTime> {
 public:
  engine::Handle<engine::Renderer> meshRenderer;
  float speed = 0.5f;  // radians per second
  float t = 0.0f;

  void onStart() override;
  void onFrame() override;
};

// Lets snow settle on the renderer and melt, from bare at the start.
class SnowOverTime : public engine::ComponentOf<SnowOverTime> {
 public:
  engine::Handle<engine::Renderer> meshRenderer;
  float speed = 0.6f;  // radians per second
  float totalTime = 0.0f;

  void onStart() override;
  void onFrame() override;
};

inline constexpr const char* kCutoffProperty = "_Cutoff";
inline constexpr const char* kSnowAmountProperty = "_SnowAmount";

}  // namespace game
