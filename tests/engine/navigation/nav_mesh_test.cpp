#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A level floor at y = 0 from (x0, z0) to (x1, z1): its top, wound to face up.
NavGeometry floorBetween(float x0, float z0, float x1, float z1) {
  NavGeometry geometry;
  geometry.addTriangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1});
  geometry.addTriangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0});
  return geometry;
}

// A path fails only for want of a surface, and says which.
TEST(NavMeshTest, APathFailsOnlyWithoutASurfaceAndSaysWhy) {
  NavMesh mesh;
  NavPathFailure failure = NavPathFailure::None;
  EXPECT_TRUE(mesh.findPath({0, 0, 0}, {5, 0, 5}, &failure).empty());
  EXPECT_EQ(failure, NavPathFailure::NoSurface);
  ASSERT_TRUE(mesh.build(floorBetween(-10, -10, 10, 10), NavBuildSettings{}));
  struct Case {
    Vec3 from, to;
    NavPathFailure failure;
  };
  for (const Case& c : {Case{{0, 0, 0}, {5, 0, 5}, NavPathFailure::None},
                        Case{{0, 0, 0}, {500, 80, -300}, NavPathFailure::None},
                        Case{{0, 20, 0}, {5, 0, 5}, NavPathFailure::OffTheSurface},
                        Case{{40, 0, 0}, {5, 0, 5}, NavPathFailure::OffTheSurface}}) {
    const std::vector<Vec3> path = mesh.findPath(c.from, c.to, &failure);
    EXPECT_EQ(failure, c.failure) << c.from.x << " " << c.from.y << " to " << c.to.x;
    EXPECT_EQ(path.empty(), c.failure != NavPathFailure::None);
  }
}

}  // namespace
}  // namespace engine
