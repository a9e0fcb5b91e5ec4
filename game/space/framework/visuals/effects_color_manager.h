#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game::zeltra {

// Gives a group of effect renderers one hue while each keeps its own brightness, and fades the group's
// alpha. The colours the renderers start with are the brightness they keep.
class EffectsColorManager : public engine::ComponentOf<EffectsColorManager> {
 public:
  engine::Vec4 effectsColor{1.0f};
  std::string colorID = "_Color";
  float startingGroupAlpha = 1.0f;
  float groupAlpha = 1.0f;
  std::vector<engine::Handle<engine::Renderer>> effectsRenderers;
  std::vector<engine::Vec4> effectsOriginalColors;  // one per renderer, recorded at the creation step

  void onCreate() override;
  void onFrame() override;
  void SetAlpha(float alpha) { groupAlpha = alpha; }
  // The target's hue and saturation at the original's value (above 1 allowed), alpha = original alpha
  // times `alpha`.
  virtual void UpdateColor(engine::Renderer& renderer, engine::Vec4 original, engine::Vec4 target,
                           float alpha);

 private:
  void updateAll();
};

// Hue in [0, 1), saturation and value; the value is the largest channel and may exceed 1.
engine::Vec3 rgbToHsv(engine::Vec3 rgb);
engine::Vec3 hsvToRgb(engine::Vec3 hsv);

}  // namespace game::zeltra
