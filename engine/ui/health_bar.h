#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace engine {

// A bar showing a value in [0, 1] as the fill of an image: `fill` when set, else the image on its own
// object. Without either the value is kept and nothing is shown.
class HealthBar : public ComponentOf<HealthBar> {
 public:
  Handle<Image> fill;

  float value() const { return value_; }
  // Clamped to [0, 1].
  void setValue(float value);
  void onCreate() override { show(); }

 private:
  void show();
  float value_ = 1.0f;
};

}  // namespace engine
