/*
 * Finds the point on a collider's surface nearest to a world point. The point is taken into the
 * collider's frame by undoing centre and rotation, handed to the routine for its shape, and the
 * answer is turned back into the world. Scale is not undone, so that distances still compare; mesh
 * vertices are scaled up instead. A point inside a box, sphere or capsule is carried out to the
 * surface.
 */
#include "engine/physics/closest_point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kCentreEpsilon = 1e-6f;

// Out from the centre along the offset, straight up when there is none.
Vec3 outFrom(Vec3 centre, Vec3 offset, float radius) {
  const float length = glm::length(offset);
  return centre + (length > kCentreEpsilon ? offset / length : kUp) * radius;
}

Vec3 onBox(const BoxShape& box, Vec3 local) {
  const Vec3 h = box.halfExtents;
  const Vec3 clamped = glm::clamp(local, -h, h);
  // Clamping leaves a point inside or on the box unchanged, so an exact comparison tells the two
  // cases apart.
  if (clamped != local) return clamped;
  // Inside: the nearest face takes the point.
  int axis = 0;
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float gap = h[i] - std::fabs(local[i]);
    // Half extents (1, 2, 3) and the point (0.5, 0, 0) give gaps 0.5, 2 and 3, so it goes to (1,
    // 0, 0). Equal gaps keep the earlier axis.
    if (gap < nearest) {
      nearest = gap;
      axis = i;
    }
  }
  Vec3 out = local;
  out[axis] = local[axis] < 0.0f ? -h[axis] : h[axis];
  return out;
}

Vec3 axisOf(Axis axis) {
  if (axis == Axis::X) return kRight;
  if (axis == Axis::Z) return kForward;
  return kUp;
}

Vec3 onCapsule(const CapsuleShape& capsule, Vec3 local) {
  const Vec3 along = axisOf(capsule.axis);
  const float half = std::max(capsule.height * 0.5f - capsule.radius, 0.0f);
  const Vec3 onSegment = along * std::clamp(glm::dot(local, along), -half, half);
  Vec3 offset = local - onSegment;
  // On the axis every sideways direction is equally near. The fallback in outFrom, straight up,
  // would run along a Y capsule and could end inside it.
  if (glm::length(offset) <= kCentreEpsilon) offset = capsule.axis == Axis::Y ? kRight : kUp;
  return outFrom(onSegment, offset, capsule.radius);
}

// Real-Time Collision Detection's region test, on one triangle.
Vec3 onTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a;
  const Vec3 ac = c - a;
  const Vec3 ap = p - a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // vc is the weight of c, not yet normalized; at or below zero the point lies on or beyond ab.
  // The fraction is its projection on that edge.
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Over the face: the three weights are scaled to sum to 1. For a (0, 0, 0), b (4, 0, 0), c (0,
  // 4, 0) and p (1, 1, 5), va, vb and vc are 128, 64 and 64, which gives (1, 1, 0).
  const float denominator = 1.0f / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

Vec3 onMesh(const MeshShape& shape, Vec3 local) {
  // The origin here becomes the collider's centre in the caller.
  if (!shape.mesh || shape.mesh->triangleCount() == 0) return Vec3(0.0f);
  const TriangleMesh& mesh = *shape.mesh;
  Vec3 best(0.0f);
  float bestDistance = std::numeric_limits<float>::max();
  // Tries every triangle, so the cost grows with the mesh.
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const Vec3 a = mesh.vertices[mesh.indices[3 * t]] * shape.scale;
    const Vec3 b = mesh.vertices[mesh.indices[3 * t + 1]] * shape.scale;
    const Vec3 c = mesh.vertices[mesh.indices[3 * t + 2]] * shape.scale;
    const Vec3 q = onTriangle(local, a, b, c);
    const float d = glm::length(q - local);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace

Vec3 closestPointOnSurface(const Collider& collider, Vec3 point) {
  const Vec3 centre = collider.worldCenter();
  const Quat rotation = collider.object().rotation();
  const Vec3 local = glm::inverse(rotation) * (point - centre);
  const ColliderShape shape = collider.worldShape();
  Vec3 onShape(0.0f);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    onShape = onBox(*box, local);
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    onShape = outFrom(Vec3(0.0f), local, sphere->radius);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    onShape = onCapsule(*capsule, local);
  } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    onShape = onMesh(*mesh, local);
  }
  return centre + rotation * onShape;
}

}  // namespace engine
