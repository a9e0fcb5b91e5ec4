/*
 * Spreads one target colour over a list of images, texts and renderer properties. For each live
 * piece the colour it has now is read, mixed with the target according to the element's keep
 * flags, and written back.
 */
#include "game/space/framework/radar/ui_color_manager.h"

#include "game/shared/color_gradient.h"
#include "game/space/framework/visuals/effects_color_manager.h"
#include "game/space/framework/visuals/own_properties.h"

namespace game::zeltra {

namespace {

engine::Vec4 recoloured(const UIColorElement& e, engine::Vec4 own, engine::Vec4 target) {
  engine::Vec4 result = target;
  if (e.keepSaturation || e.keepLightness) {
    engine::Vec3 hsv = rgbToHsv(engine::Vec3(target));
    const engine::Vec3 ownHsv = rgbToHsv(engine::Vec3(own));
    if (e.keepSaturation) hsv.y = ownHsv.y;
    if (e.keepLightness) hsv.z = ownHsv.z;
    // Hue comes from the target. Pure red over a mid grey (0.5, 0.5, 0.5) with keepLightness alone
    // gives (0.5, 0, 0); with keepSaturation the grey's zero saturation wins and the piece stays
    // grey.
    result = engine::Vec4(hsvToRgb(hsv), target.a);
  }
  if (e.keepAlpha) result.a = own.a;
  return result;
}

}  // namespace

void UIColorManager::SetColor(engine::Color colour) {
  const engine::Vec4 target = toVec4(colour);
  for (const UIColorElement& e : elements) {
    if (engine::Image* image = e.image.get())
      image->color = toColor(recoloured(e, toVec4(image->color), target));
    if (engine::TextLabel* text = e.text.get())
      text->color = toColor(recoloured(e, toVec4(text->color), target));
    if (engine::Renderer* r = e.renderer.get()) {
      setOwnColour(*r, e.colorKey, recoloured(e, ownColour(*r, e.colorKey), target));
    }
  }
}

}  // namespace game::zeltra
