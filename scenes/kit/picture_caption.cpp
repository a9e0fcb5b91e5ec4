/*
 * Recolours a button's caption late in the frame by comparing the picture's current sprite with
 * the lit one, so no code has to report a swap.
 */
#include "scenes/kit/picture_caption.h"

namespace scenes::kit {

void PictureCaption::onLateFrame() {
  const engine::Image* p = picture.get();
  engine::TextLabel* c = caption.get();
  // With either handle empty, the caption keeps its last colour.
  if (p == nullptr || c == nullptr) return;
  c->color = p->sprite == lit ? engine::kBlack : engine::kWhite;
}

PictureCaption& captionFollowsPicture(engine::SceneObject& button, engine::Handle<engine::Sprite> lit) {
  auto& follow = button.addComponent<PictureCaption>();
  follow.picture = engine::Handle<engine::Image>(button.getComponent<engine::Image>());
  follow.caption = engine::Handle<engine::TextLabel>(button.getComponentInChildren<engine::TextLabel>());
  follow.lit = lit;
  return follow;
}

}  // namespace scenes::kit
