/*
 * Plays an alpha curve across a set of renderers. Flash only stamps the start time; onFrame turns
 * the time since then into a position from 0 to 1, passes the curve's value to SetLevel and stops
 * itself at the end.
 */
#include "game/space/framework/visuals/flash_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/visuals/own_properties.h"
#include "game/space/framework/world/approximately.h"

namespace game::zeltra {

void FlashController::onCreate() {
  for (auto& r : vfxRenderers) r = ownComponent(r, object());
  flashStartTime = -flashPeriod;
  SetLevel(0.0f);
}

void FlashController::SetLevel(float level) {
  flashLevel = std::clamp(level, 0.0f, 1.0f);
  for (const auto& handle : vfxRenderers) {
    if (engine::Renderer* r = handle.get()) setOwnAlpha(*r, colorPropertyName, flashLevel);
  }
}

void FlashController::Flash() {
  flashStarted = true;
  flashStartTime = time().now();
  onFlash.raise();
}

void FlashController::onFrame() {
  if (!flashStarted) return;
  float t = 1.0f;
  // A period of about zero cannot be divided by, so t stays 1 and the flash goes straight to the
  // curve's end.
  if (approximately(flashPeriod, 0.0f)) {
    flashStarted = false;
  } else {
    t = (time().now() - flashStartTime) / flashPeriod;
    if (t > 1.0f) {
      t = 1.0f;
      flashStarted = false;
    }
  }
  curveLocation = t;
  SetLevel(alphaOverLifetimeCurve.Evaluate(t));
}

}  // namespace game::zeltra
