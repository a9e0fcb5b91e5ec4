#include "engine/render/sight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Below this alpha a shape is mostly see-through: what lies behind it still shows. At none it is not
// seen at all.
constexpr float kSeeThroughAlpha = 0.5f;
constexpr float kInvisibleAlpha = 0.01f;
// A point on a shape's own surface must not count as hidden by that surface's neighbour's rounding.
constexpr float kSurfaceSlack = 1e-3f;
// Where the points of a shape sit, in its unit box: its centre and a little way out along each axis,
// within every shape; a ring's hole is its centre, so its points sit on its band instead.
constexpr float kInnerPoint = 0.3f;
constexpr float kRingBandPoint = 0.45f;
constexpr float kParallel = 1e-9f;

struct Triangle {
  Vec3 a, b, c;
};

// The triangles of each form of shape, in its unit box, built the first time a ray meets one.
const std::vector<Triangle>& trianglesOf(const PlaceholderShape& shape) {
  static std::map<int, std::vector<Triangle>> forms;
  const ShapeMeshForm form = shapeMeshForm(shape);
  auto found = forms.find(form.key());
  if (found != forms.end()) return found->second;
  const std::vector<MeshVertex> vertices = form.build();
  std::vector<Triangle> triangles;
  triangles.reserve(vertices.size() / 3);
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    triangles.push_back({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position});
  }
  return forms.emplace(form.key(), std::move(triangles)).first->second;
}

// The box round a form's triangles, in its unit box, a little wider than they reach: a ray that misses
// it meets none of them.
struct UnitBounds {
  Vec3 low{0.0f};
  Vec3 high{0.0f};
};
constexpr float kBoundsSlack = 1e-3f;
const UnitBounds& unitBoundsOf(const PlaceholderShape& shape) {
  static std::map<int, UnitBounds> forms;
  const int key = shapeMeshForm(shape).key();
  auto found = forms.find(key);
  if (found != forms.end()) return found->second;
  UnitBounds bounds{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  for (const Triangle& t : trianglesOf(shape)) {
    for (const Vec3& corner : {t.a, t.b, t.c}) {
      bounds.low = glm::min(bounds.low, corner);
      bounds.high = glm::max(bounds.high, corner);
    }
  }
  bounds.low -= Vec3(kBoundsSlack);
  bounds.high += Vec3(kBoundsSlack);
  return forms.emplace(key, bounds).first->second;
}

// Whether the whole line of the ray, both ways, passes the box by.
bool lineMisses(const Ray& ray, const UnitBounds& box) {
  float enter = std::numeric_limits<float>::lowest();
  float leave = std::numeric_limits<float>::max();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(ray.direction[a]) < kParallel) {
      if (ray.origin[a] < box.low[a] || ray.origin[a] > box.high[a]) return true;
      continue;
    }
    float near = (box.low[a] - ray.origin[a]) / ray.direction[a];
    float far = (box.high[a] - ray.origin[a]) / ray.direction[a];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return true;
  }
  return leave < 0.0f;
}

Mat4 shapeToWorld(const Renderer& renderer) {
  return renderer.object().localToWorld() * glm::scale(Mat4(1.0f), renderer.shape.size);
}

// Möller and Trumbore: the distance along the ray to the triangle, either side facing.
std::optional<float> rayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a;
  const Vec3 ac = c - a;
  const Vec3 p = glm::cross(ray.direction, ac);
  const float det = glm::dot(ab, p);
  if (std::abs(det) < kParallel) return std::nullopt;
  const float inverse = 1.0f / det;
  const Vec3 t = ray.origin - a;
  const float u = glm::dot(t, p) * inverse;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const Vec3 q = glm::cross(t, ab);
  const float v = glm::dot(ray.direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float distance = glm::dot(ac, q) * inverse;
  if (distance < 0.0f) return std::nullopt;
  return distance;
}

// A sphere round a shape's unit box in the world, for a first test: most shapes are nowhere near a ray.
struct Bound {
  Vec3 centre;
  float radius;
};

Bound boundOf(const Mat4& model) {
  return {Vec3(model[3]),
          0.5f * (glm::length(Vec3(model[0])) + glm::length(Vec3(model[1])) + glm::length(Vec3(model[2])))};
}

bool passesClear(const Ray& ray, const Bound& bound, float maxDistance) {
  const Vec3 toCentre = bound.centre - ray.origin;
  const float along = glm::dot(toCentre, ray.direction);
  if (along + bound.radius < 0.0f || along - bound.radius > maxDistance) return true;
  return glm::length(toCentre - ray.direction * along) > bound.radius;
}

std::optional<float> rayShape(const Ray& ray, const Renderer& renderer, float maxDistance) {
  const Mat4 model = shapeToWorld(renderer);
  if (passesClear(ray, boundOf(model), maxDistance)) return std::nullopt;
  std::optional<float> nearest;
  for (const Triangle& t : trianglesOf(renderer.shape)) {
    const auto distance = rayTriangle(ray, Vec3(model * Vec4(t.a, 1.0f)), Vec3(model * Vec4(t.b, 1.0f)),
                                      Vec3(model * Vec4(t.c, 1.0f)));
    if (distance && *distance <= maxDistance && (!nearest || *distance < *nearest)) nearest = distance;
  }
  return nearest;
}

bool drawnBy(std::uint32_t cullingMask, const Renderer& renderer) {
  return (cullingMask & (std::uint32_t{1} << static_cast<unsigned>(renderer.object().layer() & 31))) != 0;
}

float alphaOf(const Renderer& renderer) {
  const Handle<Material> material = renderer.material();
  return material ? material->baseColour().a : 1.0f;
}

bool hidesWhatIsBehind(const Renderer& renderer) {
  return alphaOf(renderer) >= kSeeThroughAlpha;
}

std::vector<Vec3> unitPointsOf(ShapeKind kind, MeshAxis axis) {
  std::vector<Vec3> points;
  const int odd = static_cast<int>(axis);
  for (int a = 0; a < 3; ++a) {
    // Flat shapes have no depth to put points in.
    if ((kind == ShapeKind::Quad && a == 2) || (kind == ShapeKind::Plane && a == 1) ||
        (kind == ShapeKind::Ring && a == odd)) {
      continue;
    }
    for (float side : {-1.0f, 1.0f}) {
      Vec3 p(0.0f);
      p[a] = side * (kind == ShapeKind::Ring ? kRingBandPoint : kInnerPoint);
      points.push_back(p);
    }
  }
  if (kind != ShapeKind::Ring) points.emplace_back(0.0f);
  return points;
}

bool onCameraScreen(const Camera& camera, Vec3 screenPoint) {
  const Rect area = camera.pixelRect();
  const Vec2 screen = camera.screenSize();
  const Vec2 p(screenPoint);
  return p.x >= std::max(area.min.x, 0.0f) && p.y >= std::max(area.min.y, 0.0f) &&
         p.x <= std::min(area.max.x, screen.x) && p.y <= std::min(area.max.y, screen.y);
}

// Where a ray given in a shape's unit box first meets the shape, in the ray's own parameter, coming from
// outside it: a box by its faces, a sphere as the ellipsoid its mesh rounds, the rest by the triangles.
// With `within`, any triangle met no farther than it will do: it is the first found, not the nearest.
std::optional<float> rayUnitShape(const Ray& ray, const PlaceholderShape& shape,
                                  std::optional<float> within = std::nullopt) {
  constexpr float kHalf = 0.5f;
  if (shape.kind == ShapeKind::Box) {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a) {
      if (std::abs(ray.direction[a]) < kParallel) {
        if (std::abs(ray.origin[a]) > kHalf) return std::nullopt;
        continue;
      }
      float near = (-kHalf - ray.origin[a]) / ray.direction[a];
      float far = (kHalf - ray.origin[a]) / ray.direction[a];
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      leave = std::min(leave, far);
      if (enter > leave) return std::nullopt;
    }
    return enter;
  }
  if (shape.kind == ShapeKind::Sphere) {
    const float a = glm::dot(ray.direction, ray.direction);
    const float b = glm::dot(ray.origin, ray.direction);
    const float c = glm::dot(ray.origin, ray.origin) - kHalf * kHalf;
    const float disc = b * b - a * c;
    if (a < kParallel || disc < 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f) return std::nullopt;
    return t;
  }
  if (lineMisses(ray, unitBoundsOf(shape))) return std::nullopt;
  std::optional<float> nearest;
  for (const Triangle& t : trianglesOf(shape)) {
    const auto distance = rayTriangle(ray, t.a, t.b, t.c);
    if (distance && within && *distance <= *within) return distance;
    if (distance && (!nearest || *distance < *nearest)) nearest = distance;
  }
  return nearest;
}

// Brings `nearest` in to `renderer` where the ray meets it, as drawn, before anything met so far.
void meetNearer(std::optional<DrawnHit>& nearest, const Renderer& renderer, const Ray& ray, float maxDistance,
                std::uint32_t cullingMask) {
  if (!renderer.enabled() || !hidesWhatIsBehind(renderer) || !drawnBy(cullingMask, renderer)) return;
  const float reach = nearest ? nearest->distance : maxDistance;
  if (auto distance = rayShape(ray, renderer, reach)) nearest = DrawnHit{&renderer, *distance};
}

}  // namespace

std::optional<DrawnHit> firstDrawnHit(const Scene& scene, const Ray& ray, float maxDistance,
                                      std::uint32_t cullingMask) {
  std::optional<DrawnHit> nearest;
  scene.forEachComponent<Renderer>(
      [&](const Renderer& renderer) { meetNearer(nearest, renderer, ray, maxDistance, cullingMask); });
  return nearest;
}

DrawnShapes::DrawnShapes(const std::vector<const Renderer*>& shapes, std::uint32_t cullingMask) {
  for (const Renderer* renderer : shapes) {
    if (renderer == nullptr || !renderer->enabled() || !renderer->object().activeInHierarchy() ||
        !hidesWhatIsBehind(*renderer) || !drawnBy(cullingMask, *renderer)) {
      continue;
    }
    const Mat4 model = shapeToWorld(*renderer);
    const Bound bound = boundOf(model);
    parts_.push_back({renderer, glm::inverse(model), bound.centre, bound.radius});
  }
  if (parts_.empty()) return;
  for (const Part& part : parts_) boundCentre_ += part.centre;
  boundCentre_ /= static_cast<float>(parts_.size());
  for (const Part& part : parts_) {
    boundRadius_ = std::max(boundRadius_, glm::distance(boundCentre_, part.centre) + part.radius);
  }
}

std::optional<DrawnHit> DrawnShapes::meet(const Ray& ray, float maxDistance, bool anyWillDo) const {
  std::optional<DrawnHit> nearest;
  for (const Part& part : parts_) {
    const float reach = nearest ? nearest->distance : maxDistance;
    if (passesClear(ray, {part.centre, part.radius}, reach)) continue;
    // In the unit box the ray's parameter still runs in world distance: its direction is not renormalised.
    const Ray unit{Vec3(part.toUnit * Vec4(ray.origin, 1.0f)), Vec3(part.toUnit * Vec4(ray.direction, 0.0f))};
    if (glm::all(glm::lessThanEqual(glm::abs(unit.origin), Vec3(0.5f)))) continue;
    const std::optional<float> distance =
        rayUnitShape(unit, part.renderer->shape, anyWillDo ? std::optional<float>(reach) : std::nullopt);
    if (distance && *distance <= reach) {
      nearest = DrawnHit{part.renderer, *distance};
      if (anyWillDo) break;
    }
  }
  return nearest;
}

Sight sightOf(const Camera& camera, const SceneObject& object) {
  Sight sight;
  sight.screenPoint = camera.worldToScreenPoint(object.position());
  if (!object.activeInHierarchy()) return sight;
  const std::vector<Renderer*> own = object.getComponentsInChildren<Renderer>();
  const Vec3 eye = camera.object().position();
  const Vec3 forward = camera.object().forward();
  bool hidden = false;
  bool offScreen = false;
  for (const Renderer* renderer : own) {
    if (!renderer->enabled() || !drawnBy(camera.cullingMask, *renderer) ||
        alphaOf(*renderer) < kInvisibleAlpha) {
      continue;
    }
    const Mat4 model = shapeToWorld(*renderer);
    for (const Vec3& unit : unitPointsOf(renderer->shape.kind, shapeMeshForm(renderer->shape).axis)) {
      ++sight.pointsTried;
      const Vec3 point(model * Vec4(unit, 1.0f));
      const Vec3 onScreen = camera.worldToScreenPoint(point);
      if (onScreen.z <= camera.nearClip) continue;
      if (onScreen.z > camera.farClip || !onCameraScreen(camera, onScreen)) {
        offScreen = true;
        continue;
      }
      // From the near plane: what lies between the eye and it (the player's own body) is not drawn.
      const Vec3 toPoint = point - eye;
      const float length = glm::length(toPoint);
      const Vec3 direction = toPoint / length;
      const float start = camera.nearClip / std::max(glm::dot(direction, forward), kParallel);
      const Ray ray{eye + direction * start, direction};
      const auto hit = firstDrawnHit(object.scene(), ray, length - start - kSurfaceSlack, camera.cullingMask);
      const SceneObject* in = hit ? &hit->renderer->object() : nullptr;
      if (in == nullptr || in == &object || in->isDescendantOf(object)) {
        ++sight.pointsSeen;
      } else if (!hidden) {
        hidden = true;
        sight.hiddenBy = in->name();
      }
    }
  }
  if (sight.pointsTried == 0) return sight;
  if (sight.pointsSeen > 0) {
    sight.verdict = SightVerdict::Seen;
  } else if (hidden) {
    sight.verdict = SightVerdict::Hidden;
  } else {
    sight.verdict = offScreen ? SightVerdict::OffScreen : SightVerdict::Behind;
  }
  if (sight.verdict != SightVerdict::Hidden) sight.hiddenBy.clear();
  return sight;
}

const char* verdictName(SightVerdict verdict) {
  switch (verdict) {
    case SightVerdict::Seen:
      return "seen";
    case SightVerdict::Hidden:
      return "hidden";
    case SightVerdict::OffScreen:
      return "off-screen";
    case SightVerdict::Behind:
      return "behind";
    case SightVerdict::NotDrawn:
      break;
  }
  return "not drawn";
}

}  // namespace engine
