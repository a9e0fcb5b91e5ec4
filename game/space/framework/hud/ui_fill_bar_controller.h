#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace game::zeltra {

// A bar image filled from 0 to 1, shown and hidden with its object.
class UIFillBarController : public engine::ComponentOf<UIFillBarController> {
 public:
  engine::Handle<engine::Image> barImage;

  // A bar copied from an object template fills its own image.
  void onCreate() override;
  void SetFillAmount(float amount);
  void Show();
  void Hide();
};

}  // namespace game::zeltra
