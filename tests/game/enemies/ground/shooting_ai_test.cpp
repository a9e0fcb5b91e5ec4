/*
 * Drives ground enemies through hand-built scenes, stepping the engine frame by frame and reading
 * their public fields. Each case loads a new "Field" scene and keeps an engine handle to the
 * enemy, so removal shows as the handle turning empty. Damage goes straight into the enemy's own
 * methods, with no shot or collision simulated; the frames run afterwards let a removal take
 * effect.
 */
#include "game/enemies/ground/shooting_ai.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/ground/ennemis_script.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class GroundEnemyTest : public engine::testing::EngineFixture {
 protected:
  GroundEnemyTest() { engine::installPhysics(engine_); }
};

TEST_F(GroundEnemyTest, SoldierDiesBelowZeroAndIsRemovedLater) {
  struct Row {
    int health;
    std::vector<int> hits;
    bool dead;
  };
  // Death needs health below zero, not at it: 10 - 10 = 0 lives, while one more point kills.
  // Negative damage heals, so 5 + 3 - 8 ends at 0 and that soldier lives.
  for (const Row& row :
       {Row{10, {10}, false}, Row{10, {10, 1}, true}, Row{5, {-3, 8}, false}, Row{0, {1}, true}}) {
    engine::Handle<ShootingAi> soldier;
    load("Field", [&](engine::Scene& scene) {
      auto& ai = scene.createObject("Soldier").addComponent<ShootingAi>();
      ai.health = row.health;
      soldier = engine::Handle<ShootingAi>(&ai);
    });
    frames(1);
    for (int damage : row.hits) soldier->TakeDamage(damage);
    EXPECT_EQ(soldier->isDead, row.dead) << row.health;
    frames(179);  // 2.8 s at 1/64 s is 179.2 frames: still standing
    EXPECT_TRUE(soldier) << row.health;
    frames(1);
    EXPECT_EQ(soldier.empty(), row.dead) << row.health;
  }
}

TEST_F(GroundEnemyTest, SoldierFarFromOriginReachesItsWalkPoint) {
  engine::Handle<ShootingAi> soldier;
  load("Field", [&](engine::Scene& scene) {
    engine::SceneObject& body = scene.createObject("Soldier");
    body.setPosition({500.0f, 0.0f, -500.0f});
    auto& ai = body.addComponent<ShootingAi>();
    ai.agent = engine::Handle<engine::NavAgent>(&body.addComponent<engine::NavAgent>());
    soldier = engine::Handle<ShootingAi>(&ai);
  });
  // The point is 0.5 from the soldier on x and z but hundreds of units from the origin, so an
  // arrival check that ignored the soldier's own position would fail here.
  soldier->walkPoint = {500.5f, 0.0f, -500.5f};
  soldier->walkPointSet = true;
  frames(1);
  EXPECT_FALSE(soldier->walkPointSet) << "half a unit away on both axes is reached";
  soldier->walkPoint = {498.0f, 0.0f, -500.0f};
  soldier->walkPointSet = true;
  frames(1);
  EXPECT_TRUE(soldier->walkPointSet) << "two units off on x is not";
}

TEST_F(GroundEnemyTest, TurretLosesTenPerBulletHitAndDiesAtZeroOrBelow) {
  for (const int life : {50, 45}) {
    engine::Handle<EnnemisScript> turret;
    load("Field", [&](engine::Scene& scene) {
      engine::SceneObject& body = scene.createObject("Turret");
      body.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
      auto& t = body.addComponent<EnnemisScript>();
      t.life = life;
      t.spawnPoints.bullet = body.handle();
      turret = engine::Handle<EnnemisScript>(&t);
    });
    engine::SceneObject& round = engine_.activeScene()->createObject("Round");
    round.setTag("Bullet");
    round.addComponent<engine::SphereCollider>(0.1f);
    // The contact is built by hand and carries only the collider, which is how the turret gets to
    // the round's "Bullet" tag.
    engine::Collision hit;
    hit.collider = engine::Handle<engine::Collider>(round.getComponent<engine::Collider>());
    // Rounds up to whole hits: 50 gives 59 / 10 = 5 and 45 gives 54 / 10 = 5. After four hits 10
    // or 5 life is left, and the fifth ends at 0 or -5.
    const int hitsToDie = (life + 9) / 10;
    for (int i = 1; i < hitsToDie; ++i) turret->onContactEnter(hit);
    frames(1);
    ASSERT_TRUE(turret) << life;
    turret->onContactEnter(hit);
    frames(1);
    EXPECT_TRUE(turret.empty()) << life;
  }
}

}  // namespace
}  // namespace game
