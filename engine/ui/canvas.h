#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

// The root of a screen overlay: the UI rectangles below it are laid out in canvas units over the whole
// screen. With a reference height the canvas keeps that many units from bottom to top whatever the
// screen (one unit is screenHeight / referenceHeight pixels); without, one unit is one pixel.
// The canvas object's own local x and y shift everything on it, so moving the canvas away hides it all.
class Canvas : public ComponentOf<Canvas> {
 public:
  float referenceHeight = 0.0f;
  int sortOrder = 0;  // higher canvases are over lower ones

  float scaleFactor() const;     // pixels per canvas unit
  Vec2 size() const;             // in canvas units
  Rect contentRect() const;      // where its children are laid out, in canvas units
  Rect screenRect() const;       // the screen, in pixels
};

}  // namespace engine
