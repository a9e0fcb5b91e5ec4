#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class FillMethod { Whole, Horizontal, Vertical, Radial };

// A sprite (or a plain colour when it has none) filling its UI element. With a fill method other than
// Whole, only the fraction `fillAmount` of it shows, from the left, the bottom or round from the top.
class Image : public ComponentOf<Image> {
 public:
  Handle<Sprite> sprite;
  Color color = kWhite;
  FillMethod fillMethod = FillMethod::Whole;
  bool pointerTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
