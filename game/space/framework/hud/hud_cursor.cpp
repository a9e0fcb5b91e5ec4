/*
 * Places the reticle and its guide line for a viewport point, and reads the placing back as a
 * viewport point or an aim direction. SetViewportPosition takes one of two paths: in the world it
 * works with the camera and world positions, on a screen canvas with local offsets from the
 * centre. The readers make the same choice and work from the reticle's transform, as no viewport
 * point is stored. Both paths put the guide halfway between centre and reticle before sizing it,
 * because the width is derived from that placing.
 */
#include "game/space/framework/hud/hud_cursor.h"

#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/hud/canvas_point.h"

namespace game::zeltra {

namespace {

constexpr float kCentredReticle = 0.001f;  // canvas units: a reticle this near the centre draws no line
constexpr engine::Vec2 kViewportCentre{0.5f, 0.5f};

void setWidth(engine::UiRect& rect, float width) {
  rect.size.x = width;
}

// Twice the distance between the line's and the reticle's placings over the line's own x scale: the
// line, centred halfway, just reaches the reticle.
float lineWidth(const engine::SceneObject& reticle, const engine::SceneObject& line) {
  const float scale = line.localScale().x;
  // Both local positions must be in the same parent's frame. With the reticle at 100, the line at
  // 50 and a scale of 0.5, the width is 2 * 50 / 0.5 = 200, which the scale draws as 100.
  return 2.0f * glm::length(reticle.localPosition() - line.localPosition()) / scale;
}

}  // namespace

bool HUDCursor::worldSpacePlacement() const {
  const engine::Canvas* c = canvas.get();
  // No canvas counts as world placement, so placeOnCanvas is reached only when there is one.
  return c == nullptr || c->inWorld();
}

engine::Vec2 HUDCursor::canvasSize() const {
  const engine::Canvas* c = canvas.get();
  return c != nullptr ? c->size() : engine::Vec2(0.0f);
}

void HUDCursor::CenterCursor() {
  SetViewportPosition({kViewportCentre, worldSpaceDistanceFromCamera});
}

void HUDCursor::SetViewportPosition(engine::Vec3 viewportPosition) {
  const engine::Vec2 viewport(viewportPosition);
  if (worldSpacePlacement()) {
    if (const engine::Camera* camera = m_Camera.get()) placeInWorld(*camera, viewport);
    return;
  }
  placeOnCanvas(viewport);
}

void HUDCursor::placeInWorld(const engine::Camera& camera, engine::Vec2 viewport) {
  const engine::SceneObject& eye = camera.object();
  const engine::Vec3 eyeAt = eye.position();
  engine::UiRect* reticleRect = cursorRect.get();
  if (reticleRect != nullptr) {
    engine::SceneObject& reticle = reticleRect->object();
    const engine::Vec3 onView = camera.viewportToWorldPoint({viewport, worldSpaceDistanceFromCamera});
    reticle.setPosition(onView);
    // Slides the point along its ray from the eye until it is exactly worldSpaceDistanceFromCamera
    // away, so the reticle moves on a sphere around the eye.
    reticle.setPosition(eyeAt + normalizedOrZero(onView - eyeAt) * worldSpaceDistanceFromCamera);
    reticle.setRotation(engine::lookRotation(eyeAt - reticle.position(), eye.up()));
  }
  engine::UiRect* line = lineRect.get();
  if (line == nullptr || reticleRect == nullptr) return;
  engine::SceneObject& reticle = reticleRect->object();
  engine::SceneObject& guide = line->object();
  const engine::Vec2 screen = camera.screenSize();
  // Halved as integers to land on a whole pixel: a width of 1365 gives 682, not 682.5.
  const engine::Vec2 centrePixel{static_cast<float>(static_cast<int>(screen.x) / 2),
                                 static_cast<float>(static_cast<int>(screen.y) / 2)};
  const engine::Vec3 centre = camera.screenToWorldPoint({centrePixel, worldSpaceDistanceFromCamera});
  const engine::Vec3 d = normalizedOrZero(centre - eyeAt);
  guide.setPosition(((eyeAt + d * worldSpaceDistanceFromCamera) + reticle.position()) * 0.5f);
  // This up is square to both the view direction and the line, which leaves the guide's x axis
  // lying along the line; that is the axis setWidth stretches.
  const engine::Vec3 up = glm::cross(eye.forward(), normalizedOrZero(reticle.position() - guide.position()));
  guide.setRotation(engine::lookRotation(eyeAt - guide.position(), up));
  setWidth(*line, lineWidth(reticle, guide));
}

void HUDCursor::placeOnCanvas(engine::Vec2 viewport) {
  engine::UiRect* reticleRect = cursorRect.get();
  const engine::Canvas* c = canvas.get();
  if (reticleRect == nullptr || c == nullptr) return;
  engine::SceneObject& reticle = reticleRect->object();
  const engine::Vec2 at = canvasOffsetOfViewport(*c, viewport);
  // Only x and y follow the viewport point; the depth the element was laid out with is kept, as it
  // is for the guide.
  reticle.setLocalPosition({at, reticle.localPosition().z});
  engine::UiRect* line = lineRect.get();
  if (line == nullptr) return;
  engine::SceneObject& guide = line->object();
  guide.setLocalPosition({at * 0.5f, guide.localPosition().z});
  // An offset this short gives no usable direction to turn to, so the line is hidden by a zero
  // width and keeps its last rotation.
  if (glm::length(at) <= kCentredReticle) {
    setWidth(*line, 0.0f);
    return;
  }
  // lookRotation brings the z axis onto the offset; the quarter turn, applied first, puts the x
  // axis where z was, so the width runs toward the reticle.
  guide.setLocalRotation(engine::lookRotation({at, 0.0f}, engine::kUp) *
                         engine::angleAxis(-90.0f, engine::kUp));
  setWidth(*line, lineWidth(reticle, guide));
}

engine::Vec3 HUDCursor::ViewportPosition() const {
  const engine::Camera* camera = m_Camera.get();
  if (camera == nullptr) return {0.0f, 0.0f, 1.0f};
  const engine::UiRect* reticleRect = cursorRect.get();
  if (worldSpacePlacement()) {
    return reticleRect != nullptr ? camera->worldToViewportPoint(reticleRect->object().position())
                                  : engine::Vec3(kViewportCentre, 1.0f);
  }
  const engine::Vec2 size = canvasSize();
  // A canvas without a size would make the division below meaningless, so the centre is reported.
  if (size.x <= 0.0f || size.y <= 0.0f) return {kViewportCentre, 1.0f};
  const engine::Vec2 at =
      reticleRect != nullptr ? engine::Vec2(reticleRect->object().localPosition()) : engine::Vec2(0.0f);
  // The inverse of canvasOffsetOfViewport: on an 800 by 600 canvas an offset of (200, 150) gives
  // (600 / 800, 450 / 600) = (0.75, 0.75).
  return {(at + size * 0.5f) / size, 1.0f};
}

engine::Vec3 HUDCursor::AimDirection() const {
  const engine::Camera* camera = m_Camera.get();
  const engine::UiRect* reticleRect = cursorRect.get();
  if (camera == nullptr) {
    // placeInWorld turns the reticle's forward back toward the eye, so the aim is its opposite.
    return reticleRect != nullptr ? normalizedOrZero(-reticleRect->object().forward()) : engine::Vec3(0.0f);
  }
  const engine::Vec3 eyeAt = camera->object().position();
  if (worldSpacePlacement()) {
    return reticleRect != nullptr ? normalizedOrZero(reticleRect->object().position() - eyeAt)
                                  : normalizedOrZero(camera->object().forward());
  }
  // On a canvas the viewport point has a depth of 1, which only picks a point in front of the eye;
  // normalizing drops the distance.
  return normalizedOrZero(camera->viewportToWorldPoint(ViewportPosition()) - eyeAt);
}

}  // namespace game::zeltra
