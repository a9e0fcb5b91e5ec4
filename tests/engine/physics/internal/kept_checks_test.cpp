#include <gtest/gtest.h>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_fixture.h"

namespace engine {
namespace {

class KeptChecksTest : public testing::PhysicsFixture {
 protected:
  // A spawn point 800 m out, turned, and under it an object placed near the origin, as the space
  // fight's raiders stand under their spawn points.
  static SceneObject& underFarParent(Scene& s, const char* name, Vec3 at) {
    SceneObject& spawn = s.createObject(std::string(name) + " Spawn");
    spawn.setPosition({812.5f, 30.25f, -797.75f});
    spawn.setRotation(glm::angleAxis(glm::radians(37.0f), Vec3{0, 1, 0}));
    SceneObject& o = s.createObject(name);
    o.setParent(&spawn);
    o.setPosition(at);
    return o;
  }
};

// The kept checks are on in the tests: a body under a far parent, its pose written back through that
// parent every step and worked out again, rounds by more than its own distance from the origin allows,
// and was reported as kept where its object no longer stands.
TEST_F(KeptChecksTest, ABodyUnderAFarParentIsNotReportedStaleForTheRoundingOfItsParents) {
  load("World", [](Scene& s) {
    box(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& raider = underFarParent(s, "Raider", {0.3f, 2.0f, -0.2f});
    raider.addComponent<SphereCollider>(0.5f);
    raider.addComponent<Rigidbody>().setVelocity({1.5f, 0, 0.75f});
  });
  EXPECT_NO_THROW(frames(128, kStepFrame));
  EXPECT_NEAR(engine_.activeScene()->findObject("Raider")->position().y, 0.5f, 0.02f);
}

// The rounding allowed grows with the parents' distances, no further: a pose off by more than that is
// still caught under the far parent, and the same small offset that is rounding there is stale for an
// object of its own at the origin.
TEST_F(KeptChecksTest, AKeptPoseOffByMoreThanTheRoundingOfItsParentsIsStale) {
  Scene& s = load("World", [](Scene& /*s*/) {});
  const SceneObject& far = underFarParent(s, "Far", {0.1f, -0.2f, 0.05f});
  const SceneObject& near = s.createObject("Near");
  const btTransform fresh = poseOf(far.position(), far.rotation());
  const auto moved = [&](Vec3 by, float degrees) {
    return poseOf(far.position() + by, glm::angleAxis(glm::radians(degrees), Vec3{0, 0, 1}) * far.rotation());
  };
  struct Case {
    const SceneObject* object;
    Vec3 by;
    float degrees;
    bool stands;
  };
  const Case cases[] = {
      {&far, {0, 0, 1e-4f}, 0, true},    // what a write back through the spawn point rounds by
      {&far, {0, 0, 0.02f}, 0, false},   // 2 cm off
      {&far, {0, 0, 0}, 2.0f, false},    // turned 2 degrees
      {&near, {0, 0, 1e-4f}, 0, false},  // no parent to round through
      {&near, {0, 0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keptPoseStands(moved(c.by, c.degrees), fresh, *c.object), c.stands)
        << c.object->name() << " off by " << c.by.z << " m and " << c.degrees << " degrees";
  }
}

}  // namespace
}  // namespace engine
