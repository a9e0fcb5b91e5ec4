/*
 * Keeps the bar's value and passes it on to an image whenever it is set.
 */
#include "engine/ui/health_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

void HealthBar::setValue(float value) {
  // NaN is tested first because clamp would let it through.
  value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  show();
}

void HealthBar::show() {
  Image* image = fill ? fill.get() : object().getComponent<Image>();
  if (image != nullptr) image->setFillAmount(value_);
}

}  // namespace engine
