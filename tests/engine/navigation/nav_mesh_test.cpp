#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <utility>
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

// Walkers a unit wide: cells of 1.
const NavBuildSettings kUnitWalkers = NavBuildSettings::forWalkers(0.5f, 2.0f);

// A floor 400 wide with walkers in a 20 x 20 corner of it: that corner is built and no more, and a path to
// a point far out on the floor ends at the built corner's edge.
TEST(NavMeshTest, BuildsWhereTheWalkersWalkAndNothingBeyond) {
  NavMesh mesh;
  const NavBounds corner{{0, -1, 0}, {20, 1, 20}};
  ASSERT_TRUE(mesh.build(floorBetween(-200, -200, 200, 200), kUnitWalkers, {&corner, 1}));
  EXPECT_EQ(mesh.tileCount(), 1);
  EXPECT_TRUE(mesh.nearestPoint({10, 0, 10}));
  EXPECT_FALSE(mesh.nearestPoint({60, 0, 10}));
  EXPECT_FALSE(mesh.nearestPoint({-10, 0, 10}));
  const std::vector<Vec3> path = mesh.findPath({10, 0, 10}, {150, 0, 10});
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path.back().x, 19.0f, 1.0f) << "a cell in from the corner's edge";
  EXPECT_NEAR(path.back().z, 10.0f, 0.01f);
}

// A strip too long for one tile is built in tiles, and they are joined: a walk from end to end over open
// floor is one straight line, level all the way.
TEST(NavMeshTest, TilesOfALongStripJoinIntoOneStraightWay) {
  NavMesh mesh;
  const NavBounds strip{{0, -1, 0}, {300, 1, 10}};
  ASSERT_TRUE(mesh.build(floorBetween(0, 0, 300, 10), kUnitWalkers, {&strip, 1}));
  EXPECT_GT(mesh.tileCount(), 1);
  const std::vector<Vec3> path = mesh.findPath({2, 0, 5}, {298, 0, 5});
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path.back().x, 298.0f, 0.01f);
  for (const Vec3& corner : path) EXPECT_NEAR(corner.y, 0.0f, 0.25f);
}

// The same build a tile at a time: nothing to walk on until the last tile, then the very surface the
// build in one go makes, corner for corner, round a wall that crosses the tiles' seams.
TEST(NavMeshTest, ABuildInStepsMakesTheSameSurfaceOnceItsLastTileIsBuilt) {
  NavGeometry geometry = floorBetween(-30, -30, 30, 30);
  const NavGeometry wall = floorBetween(-20, -1, 10, 1);
  for (const Vec3& v : wall.vertices)
    geometry.vertices.push_back(v + Vec3(0, 3, 0));  // a bridge to pass under
  for (int i : wall.indices) geometry.indices.push_back(i + 4);
  const NavGeometry post = floorBetween(-3, -3, 3, 3);
  for (const Vec3& v : post.vertices) geometry.vertices.push_back(v + Vec3(8, 0.3f, 5));  // a step up
  for (int i : post.indices) geometry.indices.push_back(i + 8);
  NavBuildSettings settings = kUnitWalkers;
  settings.tileCells = 16;
  NavMesh whole;
  ASSERT_TRUE(whole.build(geometry, settings));
  NavMesh steps;
  ASSERT_TRUE(steps.begin(geometry, settings));
  int built = 0;
  while (steps.building()) {
    EXPECT_TRUE(steps.empty()) << "after " << built << " tiles";
    EXPECT_TRUE(steps.buildTiles(1));
    ++built;
  }
  EXPECT_GT(built, 1);
  EXPECT_EQ(steps.tileCount(), whole.tileCount());
  EXPECT_FALSE(steps.buildTiles(1)) << "nothing left to build";
  for (const auto& [from, to] :
       {std::pair{Vec3(-25, 0, -25), Vec3(25, 0, 25)}, std::pair{Vec3(0, 0, -10), Vec3(8, 0.3f, 5)},
        std::pair{Vec3(-25, 0, 0), Vec3(25, 3, 0)}}) {
    const std::vector<Vec3> a = whole.findPath(from, to), b = steps.findPath(from, to);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
  }
}

// Without areas the whole geometry is built; a path fails only for want of a surface, and says which.
TEST(NavMeshTest, APathFailsOnlyWithoutASurfaceAndSaysWhy) {
  NavMesh mesh;
  NavPathFailure failure = NavPathFailure::None;
  EXPECT_TRUE(mesh.findPath({0, 0, 0}, {5, 0, 5}, &failure).empty());
  EXPECT_EQ(failure, NavPathFailure::NoSurface);
  ASSERT_TRUE(mesh.build(floorBetween(-10, -10, 10, 10), kUnitWalkers));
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
