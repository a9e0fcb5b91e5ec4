#include "game/space/framework/damage/health_recharger.h"

#include <gtest/gtest.h>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A shield of 100 that refills 16 a second from half a second after its last hit (a quarter of a point
// each 1/64 s frame).
class HealthRechargerTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Shield");
      auto& pool = o.addComponent<Damageable>();
      auto& recharger = o.addComponent<HealthRecharger>();
      recharger.damageable = engine::Handle<Damageable>(&pool);
      recharger.healthRechargeRate = 16.0f;
      recharger.damageRechargePause = 0.5f;
      recharger.restoreDelay = 1.0f;
    });
    frames(1);
  }
  Damageable& pool() { return component<Damageable>("Shield"); }
  HealthRecharger& recharger() { return component<HealthRecharger>("Shield"); }
};

TEST_F(HealthRechargerTest, RefillingWaitsForThePauseAfterTheLastHitAndStopsAtTheCapacity) {
  pool().Damage(10.0f, {}, {}, {});
  frames(31);
  EXPECT_EQ(pool().CurrentHealth(), 90.0f) << "within the pause";
  frames(1);
  EXPECT_EQ(pool().CurrentHealth(), 90.25f) << "half a second after the hit";
  pool().Damage(5.0f, {}, {}, {});
  frames(20);
  EXPECT_EQ(pool().CurrentHealth(), 85.25f) << "a new hit starts the pause again";
  frames(200);
  EXPECT_EQ(pool().CurrentHealth(), 100.0f);
}

TEST_F(HealthRechargerTest, ADestroyedPoolComesBackAfterTheDelayOnlyWhenAskedTo) {
  pool().Damage(100.0f, {}, {}, {});
  frames(100);
  EXPECT_TRUE(pool().Destroyed()) << "no restoring by default, and no refilling of a wreck";
  EXPECT_EQ(pool().CurrentHealth(), 0.0f);

  recharger().restoreAfterDestroyed = true;
  recharger().restoreFullHealthImmediately = false;
  pool().Restore(false);
  pool().Damage(100.0f, {}, {}, {});
  frames(64);
  EXPECT_TRUE(pool().Destroyed());
  frames(1);
  EXPECT_FALSE(pool().Destroyed()) << "more than a second after its fall";
  // Restored empty, and refilling at once: the killing blow raised no damaged notification, so the pause
  // counts from the hit before it.
  EXPECT_EQ(pool().CurrentHealth(), 0.25f);
}

}  // namespace
}  // namespace game::zeltra
