/*
 * Converts points between world, viewport and screen space, casts rays and chooses the cameras to
 * draw. The way to the screen uses the view matrix and a divide by depth; the way back scales by
 * depth and applies the eye's rotation and position, with no matrix to invert. Both directions use
 * the same half-angle tangent and aspect, so they undo each other. Const calls fill the kept
 * tangent and view matrix without a lock, so one camera must not be used by two threads at once.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/same_bits.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Keeps a point exactly in the camera's plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;

}  // namespace

// A minimised window may report an empty screen; one pixel keeps the projections finite.
Vec2 Camera::screenSize() const {
  return glm::max(engine::screenSize(engine()), Vec2(1.0f));
}

Rect Camera::pixelRectOn(Vec2 screen) const {
  const Vec2 low = glm::clamp(viewportRect.min, Vec2(0.0f), Vec2(1.0f));
  // Clamped from `low` up, so the size is never negative: a minimum of 0.8 with a maximum of 0.5
  // gives an empty rectangle at 0.8.
  const Vec2 high = glm::clamp(viewportRect.max, low, Vec2(1.0f));
  return Rect{low * screen, high * screen};
}

// An empty viewport keeps one pixel, so that the projections stay finite.
Vec2 Camera::pixelSize() const {
  return glm::max(pixelRect().size(), Vec2(1.0f));
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  return aspectOf(pixelSize());
}

float Camera::tanHalfFov() const {
  // fieldOfView is a public field with no setter that could drop the kept value, so it is compared
  // on each call.
  if (tanKept_ && sameBits(tanFov_, fieldOfView)) return tanHalfFov_;
  tanHalfFov_ = std::tan(glm::radians(fieldOfView) * 0.5f);
  tanFov_ = fieldOfView;
  tanKept_ = true;
  return tanHalfFov_;
}

Mat4 Camera::viewMatrix() const {
  const SceneObject& at = object();
  // viewOf_ starts null, so the first call has to compute; a matching stamp on a different object
  // does not count either.
  if (viewOf_ == &at && viewStamp_ == at.transformStamp()) return view_;
  const Mat4 placement = glm::translate(Mat4(1.0f), at.position()) * glm::mat4_cast(at.rotation());
  view_ = glm::inverse(placement);
  viewOf_ = &at;
  viewStamp_ = at.transformStamp();
  return view_;
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 local = Vec3(viewMatrix() * Vec4(world, 1.0f));
  float ahead = local.z;
  // Only the divisor is held away from zero; the returned z stays the true depth. Behind the
  // camera the divisor is negative, which mirrors x and y, so callers need to check the sign of z.
  if (std::abs(ahead) < kMinDepth) ahead = ahead < 0.0f ? -kMinDepth : kMinDepth;
  const float halfHeight = tanHalfFov() * ahead;
  const Vec2 ndc(local.x / (halfHeight * aspect()), local.y / halfHeight);
  return Vec3(ndc * 0.5f + 0.5f, local.z);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  return Vec3(pixelRect().min + Vec2(viewport) * pixelSize(), viewport.z);
}

Camera::Lens Camera::lens(float aspect) const {
  return Lens{aspect, tanHalfFov(), nearClip, object().position(), object().rotation()};
}

Vec3 Camera::worldPointOf(const Lens& lens, Vec3 viewport) {
  const Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
  const float t = lens.tanHalfFov;
  const Vec3 local(ndc.x * t * lens.aspect * viewport.z, ndc.y * t * viewport.z, viewport.z);
  return lens.eye + lens.rotation * local;
}

Ray Camera::rayThrough(const Lens& lens, Vec2 viewport) {
  const Vec3 onNearPlane = worldPointOf(lens, Vec3(viewport, lens.nearClip));
  // The direction runs from the eye to the near-plane point, so it needs a near distance above 0;
  // at 0 the two coincide and leave nothing to normalise.
  return Ray{onNearPlane, glm::normalize(onNearPlane - lens.eye)};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  return worldPointOf(lens(aspect()), viewport);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  // For a viewport 960 pixels wide starting at x 960, screen x 1440 becomes (1440 - 960) / 960 =
  // 0.5.
  return viewportToWorldPoint(Vec3((Vec2(screen) - pixelRect().min) / pixelSize(), screen.z));
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
  return rayThrough(lens(aspect()), viewport);
}

Camera::ScreenRays Camera::screenRays() const {
  // pixelSize() and aspect() from one look at the screen's size.
  const Rect rect = pixelRect();
  const Vec2 size = glm::max(rect.size(), Vec2(1.0f));
  return ScreenRays(rect, size, lens(aspectOf(size)));
}

Ray Camera::ScreenRays::through(Vec2 screen) const {
  return rayThrough(lens_, (screen - rect_.min) / size_);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  return screenRays().through(screen);
}

Camera* findMainCamera(const Scene& scene) {
  Camera* tagged = nullptr;
  Camera* deepest = nullptr;
  // The scene keeps its cameras in a list of their own, so this walks two or three, not every component.
  scene.forEachComponent<Camera>([&](Camera& camera) {
    if (tagged != nullptr || !camera.enabled()) return;
    if (camera.object().hasTag(kMainCameraTag)) tagged = &camera;
    // Strictly greater, so the first of equal depth stays.
    if (deepest == nullptr || camera.depth > deepest->depth) deepest = &camera;
  });
  return tagged != nullptr ? tagged : deepest;
}

std::vector<Camera*> camerasInDrawOrder(const Scene& scene) {
  std::vector<Camera*> cameras = scene.findComponents<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  const Camera* main = findMainCamera(scene);
  // Depth decides before the main camera does: depths 0 (main), 0 and -1 draw as -1, 0, 0 (main),
  // but a main camera at -2 would draw first.
  std::stable_sort(cameras.begin(), cameras.end(), [main](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a != main && b == main;
  });
  return cameras;
}

}  // namespace engine
