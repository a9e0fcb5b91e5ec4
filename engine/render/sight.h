#pragma once

#include <optional>
#include <string>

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
