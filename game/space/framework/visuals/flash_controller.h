#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"

namespace game::zeltra {

// A short flash of the alpha of some effect renderers (a muzzle flash): Flash() plays the alpha curve over
// `flashPeriod`. Each renderer's colour is its own (its override block), so renderers that share a
// material flash apart.
class FlashController : public engine::ComponentOf<FlashController> {
 public:
  float flashPeriod = 0.1f;  // seconds
  Curve alphaOverLifetimeCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};
  float flashStartTime = 0.0f;
  float curveLocation = 0.0f;  // the running flash's normalised time
  float flashLevel = 0.0f;     // within [0, 1]
  bool flashStarted = false;
  std::vector<engine::Handle<engine::Renderer>> vfxRenderers;
  std::string colorPropertyName = "_TintColor";
  Event<> onFlash;

  void onCreate() override;
  void onFrame() override;
  virtual void Flash();
  // Clamped to [0, 1]; the alpha of every renderer's colour, its red, green and blue kept.
  virtual void SetLevel(float level);
};

}  // namespace game::zeltra
