#pragma once

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/scene/component.h"

namespace engine {

// Where a canvas lies: over the whole screen, or in the world as a flat board that the cameras see.
enum class CanvasSpace { Screen, World };

// The root of a UI overlay. Over the screen, the UI rectangles below it are laid out in canvas units over
// the whole screen: with a reference height the canvas keeps that many units from bottom to top whatever
// the screen (one unit is screenHeight / referenceHeight pixels); without, one unit is one pixel. With a
// reference width as well, the canvas keeps at least the reference rectangle on a screen of any shape:
// a screen narrower than it gets the reference width across and more units from bottom to top. The
// canvas object's own local x and y shift everything on it, so moving the canvas away hides it all.
//
// In the world, the canvas is a board of `worldSize` canvas units centred on its object, lying in the
// object's local x-y plane, one canvas unit to one unit of the object's local space: the object places,
// turns and scales it (a scale of 0.01 makes a 100-unit bar one metre long). It is read the right way
// round looking along the object's forward (+z), as a camera with the object's rotation would; seen
// from behind it is mirrored. The cameras draw it in their own views, hidden by what stands before it.
// It takes no pointer events.
class Canvas : public ComponentOf<Canvas> {
 public:
  CanvasSpace space = CanvasSpace::Screen;
  float referenceHeight = 0.0f;
  float referenceWidth = 0.0f;
  int sortOrder = 0;  // higher canvases are over lower ones
  Vec2 worldSize{100.0f, 100.0f};

  bool inWorld() const { return space == CanvasSpace::World; }
  float scaleFactor() const;  // pixels per canvas unit over the screen; 1 in the world
  Vec2 size() const;          // in canvas units
  Rect contentRect() const;   // where its children are laid out, in canvas units
  Rect screenRect() const;    // the screen, in pixels
  // From canvas units to the world, for a canvas in the world.
  Mat4 canvasToWorld() const;
  Vec3 worldPoint(Vec2 canvasPoint) const;
};

}  // namespace engine
