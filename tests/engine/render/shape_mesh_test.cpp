#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A renderer's size is the shape's extent along each local axis, so every mesh must fill exactly the
// unit box on the axes it has and be flat on the others.
TEST(ShapeMeshTest, EachShapeFillsTheUnitBoxOnItsAxes) {
  struct Row {
    ShapeKind kind;
    MeshAxis axis;
    Vec3 extent;
  };
  const Row rows[] = {
      {ShapeKind::Box, MeshAxis::Z, Vec3(1.0f)},           {ShapeKind::Sphere, MeshAxis::Z, Vec3(1.0f)},
      {ShapeKind::Cylinder, MeshAxis::Z, Vec3(1.0f)},      {ShapeKind::Cylinder, MeshAxis::Y, Vec3(1.0f)},
      {ShapeKind::Capsule, MeshAxis::Y, Vec3(1.0f)},       {ShapeKind::Ring, MeshAxis::Z, Vec3(1.0f)},
      {ShapeKind::Ring, MeshAxis::Y, Vec3(1.0f)},          {ShapeKind::Quad, MeshAxis::Z, {1.0f, 1.0f, 0.0f}},
      {ShapeKind::Plane, MeshAxis::Z, {1.0f, 0.0f, 1.0f}},
  };
  for (const Row& row : rows) {
    const std::vector<MeshVertex> mesh = buildShapeMesh(row.kind, row.axis, 3.0f);
    const std::string what = "shape " + std::to_string(static_cast<int>(row.kind));
    ASSERT_FALSE(mesh.empty()) << what;
    ASSERT_EQ(mesh.size() % 3, 0u) << what;
    Vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(high[axis] - low[axis], row.extent[axis], 1e-3f) << what << " axis " << axis;
      EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-3f) << what << " axis " << axis;
    }
  }
}

// Standing along y (a gate's ring turned by its angles) it is open across x-z.
TEST(ShapeMeshTest, RingLeavesItsMiddleOpenAboutItsAxis) {
  for (const MeshVertex& v : buildShapeMesh(ShapeKind::Ring)) {
    EXPECT_GE(glm::length(Vec2(v.position)), 0.5f * kRingInnerFraction - 1e-4f);
  }
  for (const MeshVertex& v : buildShapeMesh(ShapeKind::Ring, MeshAxis::Y)) {
    EXPECT_GE(glm::length(Vec2(v.position.x, v.position.z)), 0.5f * kRingInnerFraction - 1e-4f);
  }
}

TEST(ShapeMeshTest, RoundShapesStandAlongTheirOddExtent) {
  struct Row {
    Vec3 size;
    MeshAxis cylinder;
    MeshAxis capsule;
  };
  const Row rows[] = {
      {{1.7f, 1.7f, 0.3f}, MeshAxis::Z, MeshAxis::Y},  // the console's disc
      {{0.5f, 3.0f, 0.5f}, MeshAxis::Y, MeshAxis::Y},  // a post, a standing figure
      {{4.0f, 1.0f, 1.0f}, MeshAxis::X, MeshAxis::X},
      {{3.0f, 2.5f, 8.0f}, MeshAxis::Z, MeshAxis::Z},  // nothing equal: a ship's hull
      {Vec3(1.0f), MeshAxis::Z, MeshAxis::Y},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(cylinderAxis(row.size), row.cylinder) << row.size.x << " " << row.size.y << " " << row.size.z;
    EXPECT_EQ(capsuleAxis(row.size), row.capsule) << row.size.x << " " << row.size.y << " " << row.size.z;
  }
}

}  // namespace
}  // namespace engine
