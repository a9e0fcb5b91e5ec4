/*
 * Recolours a group of renderers every frame from the colours recorded once in onCreate. Each
 * update starts from those records and not from what was last written, so neither the tint nor the
 * group alpha builds up over frames. The blend goes through HSV, where brightness can be kept
 * apart from hue and saturation.
 */
#include "game/space/framework/visuals/effects_color_manager.h"

#include <algorithm>
#include <cmath>

#include "game/combat/common/template_copies.h"
#include "game/space/framework/visuals/own_properties.h"

namespace game::zeltra {

engine::Vec3 rgbToHsv(engine::Vec3 rgb) {
  const float high = std::max({rgb.r, rgb.g, rgb.b});
  const float low = std::min({rgb.r, rgb.g, rgb.b});
  const float span = high - low;
  float hue = 0.0f;
  if (span > 0.0f) {
    if (high == rgb.r) {
      hue = std::fmod((rgb.g - rgb.b) / span, 6.0f);
    } else if (high == rgb.g) {
      hue = (rgb.b - rgb.r) / span + 2.0f;
    } else {
      hue = (rgb.r - rgb.g) / span + 4.0f;
    }
    hue /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5, then -0.083 after
    // the division, and wraps to 0.917.
    if (hue < 0.0f) hue += 1.0f;
  }
  const float saturation = high > 0.0f ? span / high : 0.0f;
  return {hue, saturation, high};
}

engine::Vec3 hsvToRgb(engine::Vec3 hsv) {
  // Wraps the hue first, so 1.25 and -0.75 both act as 0.25.
  const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
  const float c = hsv.z * hsv.y;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = hsv.z - c;
  engine::Vec3 rgb(0.0f);
  if (h < 1.0f) {
    rgb = {c, x, 0.0f};
  } else if (h < 2.0f) {
    rgb = {x, c, 0.0f};
  } else if (h < 3.0f) {
    rgb = {0.0f, c, x};
  } else if (h < 4.0f) {
    rgb = {0.0f, x, c};
  } else if (h < 5.0f) {
    rgb = {x, 0.0f, c};
  } else {
    rgb = {c, 0.0f, x};
  }
  return rgb + engine::Vec3(m);
}

void EffectsColorManager::onCreate() {
  groupAlpha = startingGroupAlpha;
  effectsOriginalColors.clear();
  for (auto& r : effectsRenderers) {
    r = ownComponent(r, object());
    const engine::Renderer* renderer = r.get();
    // An empty renderer still records a white entry, which keeps both lists in step by index.
    effectsOriginalColors.push_back(renderer != nullptr ? ownColour(*renderer, colorID) : engine::Vec4(1.0f));
  }
  updateAll();
}

void EffectsColorManager::onFrame() {
  updateAll();
}

void EffectsColorManager::updateAll() {
  for (std::size_t i = 0; i < effectsRenderers.size() && i < effectsOriginalColors.size(); ++i) {
    if (engine::Renderer* r = effectsRenderers[i].get())
      UpdateColor(*r, effectsOriginalColors[i], effectsColor, groupAlpha);
  }
}

void EffectsColorManager::UpdateColor(engine::Renderer& renderer, engine::Vec4 original, engine::Vec4 target,
                                      float alpha) {
  const engine::Vec3 from = rgbToHsv(engine::Vec3(original));
  const engine::Vec3 to = rgbToHsv(engine::Vec3(target));
  // The target's own value and alpha take no part: a target of (0.5, 0, 0) on an original of (0,
  // 2, 0) gives (2, 0, 0).
  const engine::Vec3 rgb = hsvToRgb({to.x, to.y, from.z});
  setOwnColour(renderer, colorID, engine::Vec4(rgb, original.a * alpha));
}

}  // namespace game::zeltra
