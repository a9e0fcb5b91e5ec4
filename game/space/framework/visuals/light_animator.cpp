/*
 * Restarts on each enable and feeds the elapsed share of animationLength to SetBrightnessAmount
 * until the ramp is over.
 */
#include "game/space/framework/visuals/light_animator.h"

#include "engine/core/time.h"

namespace game::zeltra {

void LightAnimator::onEnable() {
  startTime = time().now();
  animationStarted = true;
}

void LightAnimator::onFrame() {
  if (!animationStarted) return;
  const float t = (time().now() - startTime) / animationLength;
  if (t > 1.0f) {
    // The last step uses exactly 1, so the light rests at the curve's end however far the frame
    // overshot.
    SetBrightnessAmount(1.0f);
    animationStarted = false;
  } else {
    SetBrightnessAmount(t);
  }
}

void LightAnimator::SetBrightnessAmount(float amount) {
  if (engine::Light* light = m_Light.get())
    light->setIntensity(intensityCurve.Evaluate(amount) * maxIntensity);
}

}  // namespace game::zeltra
