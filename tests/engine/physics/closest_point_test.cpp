/*
 * Checks closestPointOnSurface against a table of colliders, each with a placement, a query point
 * and the surface point expected back. One loop builds a scene for each row, asks the question
 * once and compares the answers axis by axis. Query and answer are both in world space, so a row
 * also covers how the object's position, rotation and scale reach the shape. No frames are run
 * between placing the object and asking.
 */
#include "engine/physics/closest_point.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

class ClosestPointTest : public testing::PhysicsFixture {};

// The checks are EXPECTs, so a wrong axis does not hide the other two or the rows after it; the
// name tells which row failed.
void expectNear(Vec3 actual, Vec3 expected, const std::string& name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

TEST_F(ClosestPointTest, EachShapeAnswersThePointOnItsSurfaceInItsObjectsPlacement) {
  struct Row {
    const char* name;
    // Adds the shape to the placed object and returns it as a plain Collider, which lets one loop
    // serve every shape.
    std::function<Collider&(SceneObject&)> make;
    Vec3 at;
    Vec3 euler;
    Vec3 scale;
    Vec3 point;
    Vec3 expected;
  };
  auto triangle = std::make_shared<TriangleMesh>();
  // A right triangle flat in y = 0 whose long edge is x + z = 2, so (3, 0, 3) lands on that edge
  // at (1, 0, 1).
  triangle->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  triangle->indices = {0, 1, 2};
  // The turned box, worked through: a quarter turn about y takes its centre offset from +z to +x,
  // so the centre is at 10 + 2 = 12 and the face towards the point at 13.
  const std::vector<Row> rows = {
      {"a box from outside clamps to its corner region",
       [](SceneObject& o) -> Collider& { return o.addComponent<BoxCollider>(Vec3(2.0f)); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       {3, 5, 0.5f},
       {1, 1, 0.5f}},
      {"a box from inside goes out through the nearest face",
       [](SceneObject& o) -> Collider& { return o.addComponent<BoxCollider>(Vec3(2.0f, 4.0f, 2.0f)); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       {0.2f, 1.5f, -0.1f},
       {0.2f, 2.0f, -0.1f}},
      {"a box turned a quarter about y, with an offset centre",
       [](SceneObject& o) -> Collider& { return o.addComponent<BoxCollider>(Vec3(2.0f), Vec3(0, 0, 2)); },
       {10, 0, 0},
       {0, 90, 0},
       Vec3(1.0f),
       {20, 0, 0},
       {13, 0, 0}},
      {"a scaled sphere takes the largest scale",
       [](SceneObject& o) -> Collider& { return o.addComponent<SphereCollider>(1.0f); },
       {0, 0, 5},
       Vec3(0.0f),
       {1, 3, 2},
       {0, 0, -5},
       {0, 0, 2}},
      {"a point at a sphere's centre goes straight up",
       [](SceneObject& o) -> Collider& { return o.addComponent<SphereCollider>(2.0f); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       Vec3(0.0f),
       {0, 2, 0}},
      {"a capsule's side",
       [](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(0.5f, 4.0f); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       {3, 1, 0},
       {0.5f, 1, 0}},
      {"a capsule's cap",
       [](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(0.5f, 4.0f, Axis::Z); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       {0, 0, 9},
       {0, 0, 2}},
      {"a mesh's nearest triangle point, scaled",
       [triangle](SceneObject& o) -> Collider& { return o.addComponent<MeshCollider>(triangle); },
       Vec3(0.0f),
       Vec3(0.0f),
       {2, 1, 2},
       {1, 3, 1},
       {1, 0, 1}},
      {"a mesh's edge",
       [triangle](SceneObject& o) -> Collider& { return o.addComponent<MeshCollider>(triangle); },
       Vec3(0.0f),
       Vec3(0.0f),
       Vec3(1.0f),
       {3, 0, 3},
       {1, 0, 1}},
  };
  for (const Row& row : rows) {
    // Filled in by the scene callback, so it can be used only once load has run it.
    Collider* collider = nullptr;
    load("Shapes", [&](Scene& s) {
      SceneObject& o = s.createObject("Shape");
      o.setPosition(row.at);
      o.setEulerAngles(row.euler);
      o.setLocalScale(row.scale);
      collider = &row.make(o);
    });
    expectNear(closestPointOnSurface(*collider, row.point), row.expected, row.name);
  }
}

}  // namespace
}  // namespace engine
