#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace game::zeltra {

// One thing a colour manager recolours (an image, a text or a renderer's colour property), and what of
// its own colour it keeps.
struct UIColorElement {
  engine::Handle<engine::Image> image;
  engine::Handle<engine::TextLabel> text;
  engine::Handle<engine::Renderer> renderer;
  std::string colorKey = "_Color";  // the renderer's property
  bool keepAlpha = false;
  bool keepSaturation = false;
  bool keepLightness = false;  // its own brightness (the largest channel)
};

// Gives a group of HUD pieces one colour: the cursor turning red under aim assist, a hologram's label
// in its team's colour.
class UIColorManager : public engine::ComponentOf<UIColorManager> {
 public:
  std::vector<UIColorElement> elements;

  virtual void SetColor(engine::Color colour);
};

}  // namespace game::zeltra
