/*
 * Checks that instantiating a template gives an independent, live copy of its whole object tree. A
 * template gets a component, a tag, a layer and a child, is loaded through a handle and is placed
 * in a running scene. The copy is then compared before and after one frame, which separates
 * creation from start.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class Tuned : public ComponentOf<Tuned> {
 public:
  void onCreate() override { createdWithSpeed = speed; }
  float speed = 1.0f;
  std::vector<int> path;
  float createdWithSpeed = -1.0f;
  int starts = 0;
  void onStart() override { ++starts; }
};

class InstantiateTest : public testing::EngineFixture {};

TEST_F(InstantiateTest, DeepCopiesObjectsAndComponentFieldsAndCreatesInsideTheCall) {
  SceneObject& bullet = engine_.resources().addTemplate("Prefabs\\Bullet", "Bullet");
  bullet.setTag("Projectile");
  bullet.setLayer(8);
  auto& tuned = bullet.addComponent<Tuned>();
  tuned.speed = 40.0f;
  tuned.path = {1, 2, 3};
  engine_.resources().templateScene().createObject("Trail", &bullet).setLocalPosition({0.0f, 0.0f, -1.0f});
  EXPECT_EQ(tuned.createdWithSpeed, -1.0f) << "templates never come to life";

  Scene& scene = load("Range", [](Scene& s) { s.createObject("Gun"); });
  // Registered with a backslash but loaded with a forward slash: both spellings must reach the
  // same template.
  Handle<SceneObject> prefab = engine_.resources().loadTemplate("Prefabs/Bullet");
  ASSERT_TRUE(prefab);
  SceneObject& copy = scene.instantiate(*prefab, {5.0f, 0.0f, 0.0f}, quatFromEuler({0.0f, 90.0f, 0.0f}));
  auto* copied = copy.getComponent<Tuned>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &tuned);
  // The value onCreate saw is 40, not the default 1, so fields are copied before creation runs.
  EXPECT_EQ(copied->createdWithSpeed, 40.0f);
  EXPECT_EQ(copied->path, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copied->starts, 0);
  EXPECT_EQ(copy.tag(), "Projectile");
  EXPECT_EQ(copy.layer(), 8);
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.child(0).name(), "Trail");
  EXPECT_EQ(scene.findObject("Bullet"), &copy);
  // The child's world position follows the copy's placement: yaw 90 turns -z into -x.
  const Vec3 trail = copy.child(0).position();
  // The copy stands at x = 5 and the child one unit along -x from it: 5 - 1 = 4.
  EXPECT_NEAR(trail.x, 4.0f, 1e-5f);
  EXPECT_NEAR(trail.z, 0.0f, 1e-5f);
  frames(1);
  EXPECT_EQ(copied->starts, 1);
  copied->speed = 2.0f;
  EXPECT_EQ(tuned.speed, 40.0f);
}

}  // namespace
}  // namespace engine
