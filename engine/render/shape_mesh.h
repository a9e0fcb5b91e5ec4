#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 0.0f, 1.0f};
};

enum class MeshAxis { X, Y, Z };

// The axis a placeholder cylinder or ring stands along: the one extent that differs from two equal ones
// (a disc 1.7 x 1.7 x 0.3 faces along z, a post 0.5 x 3 x 0.5 stands along y, a ring 6 x 0.4 x 6 lies
// flat in x-z); with no such pair, z, so that it is a disc in the x-y plane like the quad.
MeshAxis cylinderAxis(Vec3 size);
// A capsule lies along its longest extent (y among equals, as a standing figure).
MeshAxis capsuleAxis(Vec3 size);

// Triangles of a placeholder shape filling the box from -0.5 to 0.5 on every axis it has (a quad, a
// ring's faces and a plane are flat), to be scaled by the renderer's size. The plane lies in x-z facing
// up; the quad lies in x-y. A cylinder, a capsule and a ring are round about `axis`. A capsule is built
// for its proportions, so that its ends stay round once scaled: `lengthRatio` is its length over its
// diameter.
std::vector<MeshVertex> buildShapeMesh(ShapeKind kind, MeshAxis axis = MeshAxis::Z, float lengthRatio = 2.0f);

// The mesh a placeholder shape is drawn with: its kind, its axis and, for a capsule, its proportions
// rounded to a step, so that shapes of one form share one mesh (by `key`).
struct ShapeMeshForm {
  ShapeKind kind = ShapeKind::Box;
  MeshAxis axis = MeshAxis::Z;
  int ratioStep = 0;

  int key() const { return (static_cast<int>(kind) << 16) | (static_cast<int>(axis) << 12) | ratioStep; }
  std::vector<MeshVertex> build() const;
};
ShapeMeshForm shapeMeshForm(const PlaceholderShape& shape);

// A ring's hole as a fraction of its outer radius.
inline constexpr float kRingInnerFraction = 0.8f;

}  // namespace engine
