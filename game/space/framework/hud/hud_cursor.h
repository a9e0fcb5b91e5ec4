#pragma once

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/hud/hud_component.h"

namespace game::zeltra {

// The steering reticle, placed by viewport coordinates, with an optional guide line from the screen
// centre. On a screen canvas it is an element offset from the canvas centre; without a canvas, or on a
// canvas in the world, it floats worldSpaceDistanceFromCamera in front of the camera. Where it sits is
// the direction the ship aims: from the camera through the reticle.
class HUDCursor : public engine::ComponentOf<HUDCursor>, public IHUDCameraUser {
 public:
  engine::Handle<engine::Camera> m_Camera;
  engine::Handle<engine::Canvas> canvas;  // its size is the viewport's, in canvas units
  engine::Handle<engine::UiRect> cursorRect;
  engine::Handle<engine::UiRect> lineRect;
  float worldSpaceDistanceFromCamera = 0.5f;

  void SetHUDCamera(engine::Handle<engine::Camera> camera) override { m_Camera = camera; }
  virtual void CenterCursor();
  // The third component is not used.
  virtual void SetViewportPosition(engine::Vec3 viewportPosition);
  // (0, 0, 1) without a camera; in the world, the reticle's viewport point with its depth.
  engine::Vec3 ViewportPosition() const;
  // Unit length, or zero.
  engine::Vec3 AimDirection() const;

 private:
  bool worldSpacePlacement() const;
  engine::Vec2 canvasSize() const;
  void placeInWorld(const engine::Camera& camera, engine::Vec2 viewport);
  void placeOnCanvas(engine::Vec2 viewport);
};

}  // namespace game::zeltra
