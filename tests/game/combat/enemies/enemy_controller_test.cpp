/*
 * Plays an enemy's sight, memory, attack reach, loot and walking states against a hostile target
 * in small built scenes. DetectionModule looks from its source point and keeps the known target,
 * EnemyController passes on its events and handles damage and death, and EnemyMobile turns the
 * result into an AI state. Actors with different affiliations are hostile to each other, here 1
 * for the enemy and 0 for the target. Time advances only through frames of 1/64 s, so the waits
 * are counted in frames.
 */
#include "game/combat/enemies/enemy_controller.h"

#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_mobile.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

namespace kit = scenes::kit;

class EnemyControllerTest : public TemplateFixture {
 protected:
  // An enemy looking at a hostile target 10 units away, with a wall between them that starts switched off.
  void arena() {
    // Eyes, wall and target all lie at height 1 along +z, so switching the wall on is enough to
    // block the line of sight. The two frames at the end let the enemy find the target before a
    // test begins.
    load("Arena", [](engine::Scene& s) {
      kit::templateManagers(s);
      auto& enemy = s.createObject("Enemy");
      enemy.addComponent<Health>();
      enemy.addComponent<Actor>().affiliation = 1;
      auto& eyes = s.createObject("Eyes", &enemy);
      eyes.setLocalPosition({0.0f, 1.0f, 0.0f});
      enemy.addComponent<DetectionModule>().detectionSourcePoint = eyes.handle();
      enemy.addComponent<EnemyController>();

      auto& target = s.createObject("Target");
      target.setPosition({0.0f, 1.0f, 10.0f});
      kit::boxCollider(target, engine::Vec3(1.0f));
      target.addComponent<Actor>().affiliation = 0;

      auto& wall = s.createObject("Wall");
      wall.setPosition({0.0f, 1.0f, 5.0f});
      kit::boxCollider(wall, engine::Vec3(4.0f, 4.0f, 0.5f));
      wall.setActive(false);
    });
    frames(2);
  }
  DetectionModule& detection() { return *object("Enemy").getComponent<DetectionModule>(); }
};

TEST_F(EnemyControllerTest, SeesAHostileInRangeAndNotBehindAWall) {
  arena();
  EXPECT_TRUE(detection().isSeeingTarget);
  // The known target is the object that carries the Actor.
  EXPECT_EQ(detection().knownDetectedTarget.get(), &object("Target"));

  object("Wall").setActive(true);
  frames(2);
  EXPECT_FALSE(detection().isSeeingTarget);
}

TEST_F(EnemyControllerTest, AttackRangeCountsFromTheEnemyWhereverItsModuleSits) {
  // The module sits on a child 3 units ahead of the enemy. The target is thus 7 from the module
  // but 10 from the enemy, and the range of 8.5 lies between the two, so the result tells which
  // point was measured from.
  load("Reach", [](engine::Scene& s) {
    kit::templateManagers(s);
    auto& enemy = s.createObject("Enemy");
    enemy.addComponent<Health>();
    enemy.addComponent<Actor>().affiliation = 1;
    auto& head = s.createObject("Head", &enemy);
    head.setLocalPosition({0.0f, 1.0f, 3.0f});  // well forward of the enemy's own position
    auto& module = head.addComponent<DetectionModule>();
    module.detectionSourcePoint = head.handle();
    module.attackRange = 8.5f;
    enemy.addComponent<EnemyController>();
    auto& target = s.createObject("Target");
    target.setPosition({0.0f, 1.0f, 10.0f});
    kit::boxCollider(target, engine::Vec3(1.0f));
    target.addComponent<Actor>().affiliation = 0;
  });
  frames(2);
  const DetectionModule& module = *object("Head").getComponent<DetectionModule>();
  // Without a known target the range flag would be false anyway and the check below would prove
  // nothing.
  ASSERT_TRUE(module.knownDetectedTarget);
  EXPECT_FALSE(module.isTargetInAttackRange) << "10 from the enemy, though 7 from its head";
}

TEST_F(EnemyControllerTest, ALostTargetIsForgottenAfterTheTimeout) {
  arena();
  int detected = 0;
  int lost = 0;
  auto& enemy = *object("Enemy").getComponent<EnemyController>();
  // These subscriptions come after the arena's first sighting, so that one is not counted. The
  // single detection expected at the end is the one after the wall goes away.
  enemy.onDetectedTarget.subscribe([&detected] { ++detected; });
  enemy.onLostTarget.subscribe([&lost] { ++lost; });
  object("Wall").setActive(true);
  frames(1);
  // The target is remembered for 4 s, or 256 frames. After 251 frames out of sight it is still
  // known, and 10 more pass the limit.
  frames(250);
  EXPECT_TRUE(detection().knownDetectedTarget);
  EXPECT_EQ(lost, 0);
  frames(10);
  EXPECT_FALSE(detection().knownDetectedTarget);
  EXPECT_EQ(lost, 1);

  object("Wall").setActive(false);
  frames(2);
  EXPECT_EQ(detected, 1);
}

TEST_F(EnemyControllerTest, DamageFromAnythingButThePlayerDoesNotAlert) {
  arena();
  object("Target").setActive(false);
  // 300 frames are about 4.7 s, enough for the hidden target to be forgotten, so a target known
  // after the hit could only come from the hit itself.
  frames(300);
  ASSERT_FALSE(detection().knownDetectedTarget);
  object("Enemy").getComponent<Health>()->TakeDamage(1.0f, &object("Wall"));
  EXPECT_FALSE(detection().knownDetectedTarget);
}

// The share of deaths that drop loot must lie between lo and hi, both included. Rates 0 and 1
// leave no room, since they must give exactly none and all.
struct DropCase {
  float rate;
  double lo;
  double hi;
};

TEST_F(EnemyControllerTest, LootDropsAtItsRate) {
  arena();
  auto& loot = engine_.resources().addTemplate("Loot/Crate", "Crate");
  auto& enemy = *object("Enemy").getComponent<EnemyController>();
  enemy.lootPrefab = loot.handle();
  // A fixed seed makes the draws repeatable, so the band for the 0.25 rate cannot fail now and
  // then. Of 4000 tries about 1000 should drop, and 920 to 1080 are accepted.
  engine_.random().seed(12345u);
  constexpr int kDeaths = 4000;
  for (const DropCase& c :
       {DropCase{0.0f, 0.0, 0.0}, DropCase{1.0f, 1.0, 1.0}, DropCase{0.25f, 0.23, 0.27}}) {
    enemy.dropRate = c.rate;
    int drops = 0;
    for (int i = 0; i < kDeaths; ++i) drops += enemy.TryDropItem() ? 1 : 0;
    const double share = static_cast<double>(drops) / kDeaths;
    EXPECT_GE(share, c.lo) << c.rate;
    EXPECT_LE(share, c.hi) << c.rate;
  }
  // With no prefab there is nothing to drop, so even a rate of 1 must answer false.
  enemy.lootPrefab.reset();
  enemy.dropRate = 1.0f;
  EXPECT_FALSE(enemy.TryDropItem());
}

TEST_F(EnemyControllerTest, ADeadEnemyLeavesItsLootAndTheManager) {
  arena();
  auto& loot = engine_.resources().addTemplate("Loot/Crate", "Crate");
  object("Enemy").getComponent<EnemyController>()->lootPrefab = loot.handle();
  object("Enemy").getComponent<Health>()->Kill();
  // One frame after the kill the enemy must be gone, while the crate made from the template stays
  // behind in the scene.
  frames(1);
  EXPECT_EQ(scene().findAny("Enemy"), nullptr);
  EXPECT_NE(scene().findAny("Crate"), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// With no sparks the index is -1, which callers must not use as a position. With one it is 0 on
// each draw, and with three all of 0, 1 and 2 must turn up within 300 draws, so the last spark is
// not left out.
TEST(EnemyHitSparkTest, EverySparkCanPlayAndOneSparkAlwaysDoes) {
  engine::Random random(7u);
  EXPECT_EQ(EnemyMobile::hitSparkIndex(random, 0), -1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(EnemyMobile::hitSparkIndex(random, 1), 0);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(EnemyMobile::hitSparkIndex(random, 3))];
  for (int count : seen) EXPECT_GT(count, 0);
}

struct StateCase {
  bool targetVisible;
  AIState expected;
};

// Two scenes differ only in whether the target is active. Five units ahead and visible, it brings
// the enemy to Attack within three frames; switched off, it leaves the enemy in Patrol.
TEST_F(EnemyControllerTest, AWalkingEnemyFollowsThenAttacksInRange) {
  for (const StateCase& c : {StateCase{true, AIState::Attack}, StateCase{false, AIState::Patrol}}) {
    load("Walk", [c](engine::Scene& s) {
      scenes::kit::templateManagers(s);
      auto& enemy = s.createObject("Enemy");
      enemy.addComponent<Health>();
      enemy.addComponent<Actor>().affiliation = 1;
      auto& detection = enemy.addComponent<DetectionModule>();
      detection.detectionSourcePoint = s.createObject("Eyes", &enemy).handle();
      enemy.addComponent<EnemyController>();
      enemy.addComponent<EnemyMobile>();
      auto& target = s.createObject("Target");
      target.setPosition({0.0f, 0.0f, 5.0f});
      scenes::kit::boxCollider(target, engine::Vec3(1.0f));
      target.addComponent<Actor>().affiliation = 0;
      target.setActive(c.targetVisible);
    });
    frames(3);
    EXPECT_EQ(object("Enemy").getComponent<EnemyMobile>()->aiState, c.expected) << c.targetVisible;
  }
}

}  // namespace
}  // namespace game::testing
