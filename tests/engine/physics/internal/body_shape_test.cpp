#include "engine/physics/internal/body_shape.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace engine {
namespace {

std::array<std::uint32_t, 6> bitsOf(const btVector3& low, const btVector3& high) {
  std::array<std::uint32_t, 6> bits{};
  std::memcpy(&bits[0], low.m_floats, 3 * sizeof(float));
  std::memcpy(&bits[3], high.m_floats, 3 * sizeof(float));
  return bits;
}

// A body's shape is bounded to the bit as Bullet's compound is, whether its half-size is kept or not:
// the same turn at many places (a round in flight), a new turn every time, a local box off the body's
// centre, and the parts changing under it.
TEST(BodyShapeTest, BoundsAsBulletsCompoundDoesToTheBit) {
  btSphereShape ball(0.2f);
  btBoxShape box(btVector3(0.5f, 1.0f, 0.25f));
  btCapsuleShape capsule(0.3f, 1.2f);
  BodyShape ours(true, 2);
  btCompoundShape bullet(true, 2);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
  std::uniform_real_distribution<float> angle(-3.2f, 3.2f);

  struct Build {
    const char* what;
    std::vector<std::pair<btCollisionShape*, btVector3>> parts;
  };
  const std::vector<Build> builds = {
      {"one ball on the centre", {{&ball, btVector3(0, 0, 0)}}},
      {"a box and a capsule about the centre", {{&box, btVector3(0, 0, 0)}, {&capsule, btVector3(0, 0, 0)}}},
      {"a ball off the centre", {{&ball, btVector3(0, 1.5f, 0)}}},
      {"a box turned on the centre", {{&box, btVector3(0, 0, 0)}}},
  };
  for (const Build& build : builds) {
    while (ours.getNumChildShapes() > 0) ours.removeChildShapeByIndex(0);
    while (bullet.getNumChildShapes() > 0) bullet.removeChildShapeByIndex(0);
    for (const auto& [shape, at] : build.parts) {
      const btTransform pose(btQuaternion(0.3f, 0, 0), at);
      ours.addChildShape(pose, shape);
      bullet.addChildShape(pose, shape);
    }
    for (int turn = 0; turn < 20; ++turn) {
      const btQuaternion rotation =
          turn == 0 ? btQuaternion::getIdentity() : btQuaternion(angle(random), angle(random), angle(random));
      for (int place = 0; place < 10; ++place) {
        const btVector3 origin = place == 0   ? btVector3(0, 0, 0)
                                 : place == 1 ? btVector3(-0.0f, 3, -0.0f)
                                              : btVector3(spread(random), spread(random), spread(random));
        const btTransform pose(rotation, origin);
        btVector3 ourLow, ourHigh, low, high;
        ours.getAabb(pose, ourLow, ourHigh);
        bullet.getAabb(pose, low, high);
        ASSERT_EQ(bitsOf(ourLow, ourHigh), bitsOf(low, high)) << build.what << ", turn " << turn;
      }
    }
  }
}

}  // namespace
}  // namespace engine
