/*
 * Checks how pooled copies are made, handed out, given back and lost. A request goes to the
 * manager, which finds or makes a pool for the template, and the pool hands out its first inactive
 * copy or makes a new one. Users give a copy back by deactivating it, so the active flag alone
 * tells whether it is free. Frames matter here: a pool made on demand holds just the copies asked
 * for until its start step adds the free ones.
 */
#include "game/space/framework/spawning/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/resources.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// The w part comes first, so this is the identity rotation.
constexpr engine::Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
constexpr const char* kShotPath = "Tests/Pools/Shot";

// A scene with a "Pools" manager; templates are made in the resources' template scene.
class ObjectPoolTest : public testing::SpaceFixture {
 protected:
  engine::SceneObject& makeTemplate(const std::string& path, const std::string& name) {
    return engine_.resources().addTemplate(path, name);
  }
  // Loads a new scene and returns before any frame has run, so a test can make requests ahead of
  // the start steps.
  PoolManager& manager() {
    build([](engine::Scene& s) { s.createObject("Pools").addComponent<PoolManager>(); });
    return component<PoolManager>("Pools");
  }
  // Keeps the pool's own order, which the tests rely on when they pick a copy by its index.
  static std::vector<engine::SceneObject*> items(const ObjectPool& pool) {
    std::vector<engine::SceneObject*> out;
    for (const PooledObject& item : pool.Items()) out.push_back(item.GameObject());
    return out;
  }
};

TEST_F(ObjectPoolTest, APoolMadeOnDemandHandsOutItsFirstCopyAndHoldsFourAfterItsStart) {
  engine::SceneObject& shot = makeTemplate(kShotPath, "Shot");
  PoolManager& pools = manager();
  engine::SceneObject& first = pools.Get(shot, {1.0f, 2.0f, 3.0f}, kNoTurn, nullptr);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.position(), engine::Vec3(1.0f, 2.0f, 3.0f));
  ASSERT_EQ(pools.ObjectPools().size(), 1u);
  ObjectPool& pool = *pools.ObjectPools()[0];
  EXPECT_EQ(pool.object().name(), "ShotPool");
  EXPECT_EQ(pool.object().parent(), &pools.object());
  EXPECT_EQ(first.parent(), &pool.object()) << "a copy asked for without a parent stays under its pool";
  EXPECT_EQ(pool.Items().size(), 1u);

  frames(1);
  const std::vector<engine::SceneObject*> all = items(pool);
  ASSERT_EQ(all.size(), 4u) << "one handed out, three free";
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_FALSE(all[i]->activeSelf());
}

TEST_F(ObjectPoolTest, CopiesAreReusedInCreationOrderAndMadeWhenNoneIsFree) {
  engine::SceneObject& shot = makeTemplate(kShotPath, "Shot");
  PoolManager& pools = manager();
  engine::SceneObject& a = pools.Get(shot, {}, kNoTurn, nullptr);
  engine::SceneObject& b = pools.Get(shot, {}, kNoTurn, nullptr);
  EXPECT_NE(&a, &b) << "two requests in one frame with none free: two new copies";
  frames(1);
  ObjectPool& pool = *pools.ObjectPools()[0];
  const std::vector<engine::SceneObject*> all = items(pool);
  // The start step adds its three copies on top of the two already handed out, rather than filling
  // up to three.
  ASSERT_EQ(all.size(), 5u);
  // Indexes 0 and 1 are a and b, both still out, so index 2 is the first free copy.
  EXPECT_EQ(&pools.Get(shot, {}, kNoTurn, nullptr), all[2]) << "the first free one";
  a.setActive(false);
  EXPECT_EQ(&pools.Get(shot, {}, kNoTurn, nullptr), &a) << "given back by deactivation, first in order";
  // These two requests take the last free copies, at indexes 3 and 4, so the list stays at five
  // and the request after them has to make a sixth.
  for (int i = 0; i < 2; ++i) pools.Get(shot, {}, kNoTurn, nullptr);
  EXPECT_EQ(items(pool).size(), 5u);
  pools.Get(shot, {}, kNoTurn, nullptr);
  EXPECT_EQ(items(pool).size(), 6u) << "grows by one when all are out";
}

TEST_F(ObjectPoolTest, TemplatesOfOneNameShareAPoolByNameButNotByIdentity) {
  engine::SceneObject& one = makeTemplate("Tests/Pools/One/Spark", "Spark");
  engine::SceneObject& other = makeTemplate("Tests/Pools/Other/Spark", "Spark");
  PoolManager& pools = manager();
  pools.Get(one, {}, kNoTurn, nullptr);
  // A request for a copy matches pools by template name, so the second "Spark" is served from the
  // pool made for the first.
  pools.Get(other, {}, kNoTurn, nullptr);
  EXPECT_EQ(pools.ObjectPools().size(), 1u);
  // GetObjectPool compares the template object itself, so it makes a second pool for this one, and
  // below it still finds the first pool for the first template.
  ObjectPool& second = pools.GetObjectPool(other);
  EXPECT_NE(&second, pools.ObjectPools()[0].get());
  EXPECT_EQ(pools.ObjectPools().size(), 2u);
  EXPECT_EQ(&pools.GetObjectPool(one), pools.ObjectPools()[0].get());
}

TEST_F(ObjectPoolTest, ANameIsAPoolsTemplateNameOrAResourcePathOrAnError) {
  makeTemplate(kShotPath, "Shot");
  PoolManager& pools = manager();
  // No pool exists yet, so the text is used as a resource path and a pool is made from what it
  // finds. The later request for "Shot" finds that pool by its template's name, and the pool count
  // stays at 1.
  engine::SceneObject* byPath = pools.Get(kShotPath, {}, kNoTurn, nullptr);
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(byPath->name(), "Shot");
  EXPECT_NE(pools.Get("Shot", {}, kNoTurn, nullptr), nullptr) << "now the pool's template name";
  EXPECT_EQ(pools.ObjectPools().size(), 1u);

  const std::string error = "No prefab with name Nothing found in Resources folder, cannot create pool!";
  EXPECT_EQ(pools.Get("Nothing", {}, kNoTurn, nullptr), nullptr);
  EXPECT_EQ(pools.Get("Nothing", {}, kNoTurn, nullptr), nullptr);
  EXPECT_EQ(logCount(error), 2) << "once per request";
}

TEST_F(ObjectPoolTest, ACopyGivenAParentKeepsItsWorldPlacement) {
  engine::SceneObject& shot = makeTemplate(kShotPath, "Shot");
  PoolManager& pools = manager();
  engine::SceneObject& muzzle = scene().createObject("Muzzle");
  // The parent is both moved and turned, so a position or rotation applied in its local space
  // would put the copy somewhere else in the world.
  muzzle.setPosition({10.0f, 0.0f, 0.0f});
  muzzle.setEulerAngles({0.0f, 90.0f, 0.0f});
  const engine::Quat turn = engine::quatFromEuler({0.0f, 45.0f, 0.0f});
  engine::SceneObject& copy = pools.Get(shot, {3.0f, 4.0f, 5.0f}, turn, &muzzle);
  EXPECT_EQ(copy.parent(), &muzzle);
  EXPECT_LT(glm::distance(copy.position(), engine::Vec3(3.0f, 4.0f, 5.0f)), 1e-5f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(copy.rotation(), turn)), 1.0f - 1e-6f);
}

TEST_F(ObjectPoolTest, PoolsInTheSceneStartFullAndJoinTheManager) {
  engine::SceneObject& shot = makeTemplate(kShotPath, "Shot");
  build([&](engine::Scene& s) {
    // Created before the other manager, so this one becomes the instance, and the second one's
    // object is gone after a frame.
    s.createObject("Pools").addComponent<PoolManager>();
    auto& stocked = s.createObject("ShotPool").addComponent<ObjectPool>();
    stocked.objectTemplate = shot.handle();
    stocked.defaultStartingUnits = 5;
    s.createObject("EmptyPool").addComponent<ObjectPool>();
    s.createObject("SecondManager").addComponent<PoolManager>();
  });
  PoolManager& pools = component<PoolManager>("Pools");
  EXPECT_EQ(PoolManager::Instance(), &pools);
  // Checked before any frame runs: both pools have joined and the stocked one already holds its
  // five copies, unlike a pool made on demand.
  EXPECT_EQ(pools.ObjectPools().size(), 2u);
  EXPECT_EQ(items(component<ObjectPool>("ShotPool")).size(), 5u);
  EXPECT_TRUE(items(component<ObjectPool>("EmptyPool")).empty()) << "a pool without a template makes nothing";
  frames(1);
  EXPECT_EQ(scene().findAny("SecondManager"), nullptr);
  EXPECT_EQ(&pools.Get(shot, {}, kNoTurn, nullptr), items(component<ObjectPool>("ShotPool"))[0]);
}

TEST_F(ObjectPoolTest, ACopyItsUserDestroyedIsNotHandedOutAgain) {
  engine::SceneObject& shot = makeTemplate(kShotPath, "Shot");
  PoolManager& pools = manager();
  frames(1);
  engine::SceneObject& lost = pools.Get(shot, {}, kNoTurn, nullptr);
  frames(1);
  // Deactivated before it is destroyed, so by its flag it would be free, and as the first in the
  // list it would be the next one handed out.
  lost.setActive(false);
  scene().destroy(lost);
  frames(1);
  engine::SceneObject& next = pools.Get(shot, {}, kNoTurn, nullptr);
  EXPECT_TRUE(next.activeSelf());
  // One handed out and three added at the start make four, and losing one leaves three. The new
  // request takes a free copy, so the list does not grow.
  EXPECT_EQ(items(*pools.ObjectPools()[0]).size(), 3u) << "the destroyed copy left the list";
}

}  // namespace
}  // namespace game::zeltra
