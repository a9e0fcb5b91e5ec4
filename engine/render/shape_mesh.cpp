/*
 * Builds placeholder shapes as plain triangle lists, three vertices to a triangle with none
 * shared, inside a unit box. shapeMeshForm reduces a shape to its kind, axis and a rounded capsule
 * ratio, and ShapeMeshForm::build turns that form into vertices through buildShapeMesh. Cylinders,
 * rings and capsules are first made along z, then turned to their axis. Size itself never enters
 * the vertices, so shapes of equal form come out identical.
 */
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kRoundSegments = 32;
constexpr int kSphereRings = 16;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
// Ratios are kept in sixteenths up to 64, so the largest step is 64 * 16 = 1024, which stays below
// the axis bits that start at bit 12 in ShapeMeshForm::key.
constexpr float kCapsuleRatioSteps = 16.0f;
constexpr float kLongestCapsuleRatio = 64.0f;

void triangle(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// Two triangles over four corners given round the face, all with the face's normal.
void flatQuad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  triangle(out, {a, normal}, {b, normal}, {c, normal});
  triangle(out, {a, normal}, {c, normal}, {d, normal});
}

void box(std::vector<MeshVertex>& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      Vec3 normal(0.0f);
      // A side of -0.5 gives a normal of -1 on this axis, and half of that puts the face's centre
      // back at -0.5; u and v reach half an extent along the other two axes.
      normal[axis] = side * 2.0f;
      Vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vec3 centre = normal * 0.5f;
      flatQuad(out, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
    }
  }
}

Vec3 onSphere(float polar, float azimuth) {
  return {std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
}

void sphere(std::vector<MeshVertex>& out) {
  for (int ring = 0; ring < kSphereRings; ++ring) {
    const float p0 = kPi * static_cast<float>(ring) / kSphereRings;
    const float p1 = kPi * static_cast<float>(ring + 1) / kSphereRings;
    for (int s = 0; s < kRoundSegments; ++s) {
      const float a0 = kTwoPi * static_cast<float>(s) / kRoundSegments;
      const float a1 = kTwoPi * static_cast<float>(s + 1) / kRoundSegments;
      // At the poles two of the four corners fall together, so one triangle of each pair there has
      // practically no area.
      const Vec3 n[4] = {onSphere(p0, a0), onSphere(p0, a1), onSphere(p1, a1), onSphere(p1, a0)};
      triangle(out, {n[0] * 0.5f, n[0]}, {n[1] * 0.5f, n[1]}, {n[2] * 0.5f, n[2]});
      triangle(out, {n[0] * 0.5f, n[0]}, {n[2] * 0.5f, n[2]}, {n[3] * 0.5f, n[3]});
    }
  }
}

Vec2 around(int segment, float radius) {
  const float a = kTwoPi * static_cast<float>(segment) / kRoundSegments;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// A tube along z between the radii (inner 0 for a solid cylinder), with its two end faces.
void tube(std::vector<MeshVertex>& out, float outer, float inner) {
  for (int s = 0; s < kRoundSegments; ++s) {
    const Vec2 o0 = around(s, outer), o1 = around(s + 1, outer);
    const Vec2 i0 = around(s, inner), i1 = around(s + 1, inner);
    // Both walls take their normals from the outer points, as an inner radius of 0 could not be
    // normalised; the inner wall negates them to face the axis.
    const Vec3 n0(glm::normalize(o0), 0.0f), n1(glm::normalize(o1), 0.0f);
    triangle(out, {{o0, -0.5f}, n0}, {{o1, -0.5f}, n1}, {{o1, 0.5f}, n1});
    triangle(out, {{o0, -0.5f}, n0}, {{o1, 0.5f}, n1}, {{o0, 0.5f}, n0});
    if (inner > 0.0f) {
      triangle(out, {{i0, -0.5f}, -n0}, {{i1, 0.5f}, -n1}, {{i1, -0.5f}, -n1});
      triangle(out, {{i0, -0.5f}, -n0}, {{i0, 0.5f}, -n0}, {{i1, 0.5f}, -n1});
    }
    // With an inner radius of 0, i0 and i1 are both the centre, so each quad shrinks to one slice
    // of a full disc.
    for (float z : {-0.5f, 0.5f}) {
      const Vec3 n(0.0f, 0.0f, z * 2.0f);
      flatQuad(out, {i0, z}, {o0, z}, {o1, z}, {i1, z}, n);
    }
  }
}

// Radius 0.5 round z, `length` long in all, then squeezed into -0.5..0.5 along z.
void capsule(std::vector<MeshVertex>& out, float length) {
  // A length under 1 counts as 1, a plain sphere, so the straight part is never negative. A length
  // of 2 gives half 1 and straight 0.5: the caps cover 0.5 to 1 at either end, and 0.25 to 0.5
  // once squeezed.
  const float half = std::max(length, 1.0f) * 0.5f;
  const float straight = half - 0.5f;
  constexpr int kCapRings = kSphereRings / 2;
  // Profile from the far tip (-z) to the near tip (+z): (radius, z, normal).
  struct Step {
    float r, z;
    Vec2 n;
  };
  std::vector<Step> profile;
  for (int i = 0; i <= kCapRings; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / kCapRings;
    profile.push_back({0.5f * std::sin(a), -straight - 0.5f * std::cos(a), {std::sin(a), -std::cos(a)}});
  }
  // This cap starts at full radius where the last one ended, so the band joining the two loops is
  // the straight side; it has no height when the length is 1.
  for (int i = 0; i <= kCapRings; ++i) {
    const float a = 0.5f * kPi * static_cast<float>(i) / kCapRings;
    profile.push_back({0.5f * std::cos(a), straight + 0.5f * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  auto vertex = [&](const Step& p, int s) {
    const Vec2 dir = around(s, 1.0f);
    // Only the position is squeezed along z; the normal stays that of the capsule at its full
    // length.
    return MeshVertex{{dir * p.r, p.z / (2.0f * half)}, glm::normalize(Vec3(dir * p.n.x, p.n.y))};
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < kRoundSegments; ++s) {
      triangle(out, vertex(profile[i], s), vertex(profile[i], s + 1), vertex(profile[i + 1], s + 1));
      triangle(out, vertex(profile[i], s), vertex(profile[i + 1], s + 1), vertex(profile[i + 1], s));
    }
  }
}

// Turns a mesh built along z to stand along `axis`.
void alongAxis(std::vector<MeshVertex>& mesh, MeshAxis axis) {
  if (axis == MeshAxis::Z) return;
  for (MeshVertex& v : mesh) {
    // Swapping two coordinates mirrors the mesh, so the triangles' winding turns round as well;
    // the normals get the same swap and still point outwards.
    if (axis == MeshAxis::Y) {
      v.position = {v.position.x, v.position.z, v.position.y};
      v.normal = {v.normal.x, v.normal.z, v.normal.y};
    } else {
      v.position = {v.position.z, v.position.y, v.position.x};
      v.normal = {v.normal.z, v.normal.y, v.normal.x};
    }
  }
}

}  // namespace

MeshAxis cylinderAxis(Vec3 size) {
  // Extents are compared exactly: 0.5 x 3 x 0.501 has no equal pair and falls through to z.
  if (size.x == size.y && size.z != size.x) return MeshAxis::Z;
  if (size.x == size.z && size.y != size.x) return MeshAxis::Y;
  if (size.y == size.z && size.x != size.y) return MeshAxis::X;
  return MeshAxis::Z;
}

MeshAxis capsuleAxis(Vec3 size) {
  if (size.y >= size.x && size.y >= size.z) return MeshAxis::Y;
  // Reached only when y is not the longest; z wins a tie with x, so 2 x 1 x 2 lies along z.
  return size.z >= size.x ? MeshAxis::Z : MeshAxis::X;
}

// Only the cylinder, capsule and ring use `axis`, and only the capsule uses `lengthRatio`.
std::vector<MeshVertex> buildShapeMesh(ShapeKind kind, MeshAxis axis, float lengthRatio) {
  std::vector<MeshVertex> mesh;
  switch (kind) {
    case ShapeKind::Box:
      box(mesh);
      break;
    case ShapeKind::Sphere:
      sphere(mesh);
      break;
    case ShapeKind::Cylinder:
      tube(mesh, 0.5f, 0.0f);
      alongAxis(mesh, axis);
      break;
    case ShapeKind::Capsule:
      capsule(mesh, lengthRatio);
      alongAxis(mesh, axis);
      break;
    case ShapeKind::Quad:
      flatQuad(mesh, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
               {0.0f, 0.0f, -1.0f});
      break;
    case ShapeKind::Ring:
      tube(mesh, 0.5f, 0.5f * kRingInnerFraction);
      alongAxis(mesh, axis);
      break;
    case ShapeKind::Plane:
      flatQuad(mesh, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f},
               {0.0f, 1.0f, 0.0f});
      break;
  }
  return mesh;
}

ShapeMeshForm shapeMeshForm(const PlaceholderShape& shape) {
  // Kinds that skip both branches below keep z and step 0, so each has a single form whatever its
  // size.
  ShapeMeshForm form{shape.kind, MeshAxis::Z, 0};
  if (shape.kind == ShapeKind::Cylinder || shape.kind == ShapeKind::Ring)
    form.axis = cylinderAxis(shape.size);
  if (shape.kind == ShapeKind::Capsule) {
    form.axis = capsuleAxis(shape.size);
    const int a = static_cast<int>(form.axis);
    // The wider of the two cross extents counts as the diameter. A 1 x 2 x 1 capsule stands along
    // y with across 1 and ratio 2, giving step 32, which build() turns back into 2.
    const float across = std::max(shape.size[(a + 1) % 3], shape.size[(a + 2) % 3]);
    // A capsule with no width takes ratio 1 instead of dividing by zero.
    const float ratio = across > 0.0f ? shape.size[a] / across : 1.0f;
    form.ratioStep =
        static_cast<int>(std::lround(std::clamp(ratio, 1.0f, kLongestCapsuleRatio) * kCapsuleRatioSteps));
  }
  return form;
}

std::vector<MeshVertex> ShapeMeshForm::build() const {
  return buildShapeMesh(kind, axis, static_cast<float>(ratioStep) / kCapsuleRatioSteps);
}

}  // namespace engine
