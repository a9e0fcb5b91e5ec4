#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Renderer;
class Scene;
class SceneObject;

// A ray's first meeting with a drawn placeholder shape: the same triangles the window draws, so that
// what a ray meets is what the picture shows in front. Shapes drawn mostly see-through (alpha below
// one half) let the ray pass; so do objects on layers outside `cullingMask`.
struct DrawnHit {
  const Renderer* renderer = nullptr;
  float distance = 0.0f;
};
std::optional<DrawnHit> firstDrawnHit(const Scene& scene, const Ray& ray, float maxDistance,
                                      std::uint32_t cullingMask = ~std::uint32_t{0});

// A few drawn shapes (a ship's parts, say), placed once for the many rays a frame asks of them. A ray
// meets each as the window draws it, boxes and spheres as their exact forms, and passes out of a shape
// whose box it starts in: a camera sitting within a hull looks out through it. Shapes switched off, on
// an inactive object, mostly see-through or outside `cullingMask` are left out.
class DrawnShapes {
 public:
  DrawnShapes() = default;
  DrawnShapes(const std::vector<const Renderer*>& shapes, std::uint32_t cullingMask);

  std::optional<DrawnHit> firstHit(const Ray& ray, float maxDistance) const {
    return meet(ray, maxDistance, false);
  }
  // Whether the ray meets any of them within the distance: it stops at the first shape, and the first
  // triangle of a shape, it finds there, where firstHit goes on for the nearest (a target box behind
  // the player's own ship asks this of many rays a frame).
  bool hits(const Ray& ray, float maxDistance) const { return meet(ray, maxDistance, true).has_value(); }
  // A sphere round them all (radius 0 round the origin for none), for a cheap first test.
  Vec3 boundCentre() const { return boundCentre_; }
  float boundRadius() const { return boundRadius_; }

 private:
  struct Part {
    const Renderer* renderer;
    Mat4 toUnit;  // world to the shape's unit box
    Vec3 centre;
    float radius;  // round the unit box, in the world
  };
  std::optional<DrawnHit> meet(const Ray& ray, float maxDistance, bool anyWillDo) const;

  std::vector<Part> parts_;
  Vec3 boundCentre_{0.0f};
  float boundRadius_ = 0.0f;
};

// What a camera makes of an object as it is drawn (its renderers and its children's): a few points
// inside each of its shapes are each in front of the camera or behind it, on the camera's part of the
// screen or off it, and either seen or hidden behind another object's shape; the object is seen when
// one of its points is. A shape drawn wholly transparent is not seen at all.
enum class SightVerdict { Seen, Hidden, OffScreen, Behind, NotDrawn };

struct Sight {
  SightVerdict verdict = SightVerdict::NotDrawn;
  Vec3 screenPoint{0.0f};  // the object's own position on the screen, z its distance ahead
  int pointsSeen = 0;
  int pointsTried = 0;
  std::string hiddenBy;  // the object in front, when hidden
};
Sight sightOf(const Camera& camera, const SceneObject& object);

// "seen", "hidden", "off-screen", "behind", "not drawn".
const char* verdictName(SightVerdict verdict);

}  // namespace engine
