#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"

namespace scenes::kit {

// The caption of a button whose picture swaps between a lit one and a dim one reads on both: dark on the
// lit picture, light on the dim.
class PictureCaption : public engine::ComponentOf<PictureCaption> {
 public:
  engine::Handle<engine::Image> picture;
  engine::Handle<engine::TextLabel> caption;
  engine::Handle<engine::Sprite> lit;

  void onLateFrame() override;
};

// Puts a PictureCaption on `button` (its image and its first label), lit by `lit`.
PictureCaption& captionFollowsPicture(engine::SceneObject& button, engine::Handle<engine::Sprite> lit);

}  // namespace scenes::kit
