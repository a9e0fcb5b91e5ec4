/*
 * Sets the fill of one bar image and switches the owning object on and off; without an image, only
 * the fill call does nothing.
 */
#include "game/space/framework/hud/ui_fill_bar_controller.h"

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

void UIFillBarController::onCreate() {
  barImage = ownComponent(barImage, object());
}

void UIFillBarController::SetFillAmount(float amount) {
  if (engine::Image* bar = barImage.get()) bar->setFillAmount(amount);
}

void UIFillBarController::Show() {
  object().setActive(true);
}

void UIFillBarController::Hide() {
  object().setActive(false);
}

}  // namespace game::zeltra
