#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace game::zeltra {

// The steering reticle on a screen-space HUD: the flight controls place it by viewport position (0..1
// across the screen, (0.5, 0.5) its centre). The reticle is a centred element of the canvas.
class HUDCursor : public engine::ComponentOf<HUDCursor> {
 public:
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::UiRect> cursorRect;

  engine::Vec3 ViewportPosition() const { return viewportPosition; }
  void CenterCursor() { SetViewportPosition({0.5f, 0.5f, 0.0f}); }
  virtual void SetViewportPosition(engine::Vec3 position);

 private:
  engine::Vec3 viewportPosition{0.5f, 0.5f, 0.0f};
};

}  // namespace game::zeltra
