#pragma once

#include "engine/core/handle.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"

namespace game::zeltra {

// Ramps a light up along its curve over animationLength seconds each time it is enabled.
class LightAnimator : public engine::ComponentOf<LightAnimator> {
 public:
  engine::Handle<engine::Light> m_Light;
  float maxIntensity = 1.0f;
  float animationLength = 1.0f;  // seconds
  Curve intensityCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};

  void onEnable() override;
  void onFrame() override;
  // Intensity = intensityCurve(amount) x maxIntensity.
  void SetBrightnessAmount(float amount);

 private:
  float startTime = 0.0f;
  bool animationStarted = false;
};

}  // namespace game::zeltra
