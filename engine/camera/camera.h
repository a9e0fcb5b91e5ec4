#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/scene/change_journal.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

inline constexpr const char* kMainCameraTag = "MainCamera";

// A perspective view from its object: it looks along the object's forward (+z) with y up and x right,
// and draws on its viewport rectangle of the screen. The object's scale plays no part.
class Camera : public ComponentOf<Camera> {
 public:
  float depth = 0.0f;         // among several enabled cameras, the highest draws last
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // The part of the screen the camera draws on, as fractions of the screen from its bottom-left corner:
  // the whole screen unless set (a map in a corner, say). What lies outside the screen is cut off.
  Rect viewportRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
  // The object layers it draws, one bit per layer (bit n for layer n): all of them unless set.
  std::uint32_t cullingMask = ~std::uint32_t{0};

  // The viewport rectangle in screen pixels, on this screen or on one of the given size.
  Rect pixelRect() const { return pixelRectOn(screenSize()); }
  Rect pixelRectOn(Vec2 screen) const;
  // Width over height: the viewport rectangle's unless set.
  float aspect() const;
  void setAspect(float aspect) { aspect_ = aspect; }
  void resetAspect() { aspect_.reset(); }

  Mat4 viewMatrix() const;        // world to camera space (x right, y up, z forward)
  Mat4 projectionMatrix() const;  // camera space to clip space, depth -1..1

  // Viewport points run from (0, 0) at the bottom-left of the viewport rectangle to (1, 1) at its top
  // right; screen points are pixels of the whole screen, y up. The z of a projected point is its distance
  // in front of the camera along its forward (negative behind).
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // From the near plane through the point.
  Ray viewportPointToRay(Vec2 viewport) const;
  Ray screenPointToRay(Vec2 screen) const;

  Vec2 screenSize() const;

 private:
  // What a point on the near plane needs of the camera: its aspect, the tangent of half its field of
  // view, its eye and the eye's rotation.
  struct Lens {
    float aspect;
    float tanHalfFov;
    float nearClip;
    Vec3 eye;
    Quat rotation;
  };

 public:
  // The rays through screen points of this camera as it stands now, the screen's size, the eye and its
  // rotation looked at once: a HUD casts several rays a frame through one camera. Each ray is
  // screenPointToRay's for the same point, to the bit, while the camera and the screen stay as they were.
  class ScreenRays {
   public:
    Ray through(Vec2 screen) const;

   private:
    friend class Camera;
    ScreenRays(Rect rect, Vec2 size, Lens lens) : rect_(rect), size_(size), lens_(lens) {}
    Rect rect_;
    Vec2 size_;
    Lens lens_;
  };
  ScreenRays screenRays() const;

 private:
  float tanHalfFov() const;
  Vec2 pixelSize() const;
  float aspectOf(Vec2 pixelSize) const { return aspect_ ? *aspect_ : pixelSize.x / pixelSize.y; }
  Lens lens(float aspect) const;
  static Vec3 worldPointOf(const Lens& lens, Vec3 viewport);
  static Ray rayThrough(const Lens& lens, Vec2 viewport);
  std::optional<float> aspect_;
  // The tangent of half the field of view, kept for the field of view it was worked out for (to the
  // bit): every projected point and every ray asked for it.
  mutable float tanHalfFov_ = 0.0f;
  mutable float tanFov_ = 0.0f;
  mutable bool tanKept_ = false;
  // The view matrix, kept while its object and that object's transform stamp stay the same: a HUD
  // projects many points a frame through a camera that moves once.
  mutable Mat4 view_{1.0f};
  mutable const SceneObject* viewOf_ = nullptr;
  mutable ChangeStamp viewStamp_ = 0;
};

// The first enabled camera on an active object tagged "MainCamera", in scene order; when there is none,
// the enabled camera with the highest depth (the first in scene order among equals); null when no
// camera is enabled.
Camera* findMainCamera(const Scene& scene);
// The enabled cameras on active objects in the order they draw: by depth, lowest first, in scene order
// among equals except that the main camera comes last among its equals (the player's view stays in
// front of other cameras left on at its depth); each draws over those before it, inside its own
// viewport rectangle.
std::vector<Camera*> camerasInDrawOrder(const Scene& scene);

}  // namespace engine
