/*
 * Checks the life of a health pool: damage, healing, destruction, restoration and the limits on
 * its values. Hits arrive either directly on the pool or as collisions, which the health manager
 * on the ship's root hands to the part whose collider was touched. The hull's notifications are
 * written as text to a shared trace, so a test can compare both their order and their amounts.
 * Each test calls the ship builder first, since the fixture has no scene until then.
 */
#include "game/space/framework/damage/damageable.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/damage/health.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;

// A ship body with a health manager, a hull and a shield, each with a receiver of its own collider;
// the hull's notifications go to `trace_`.
class DamageableTest : public testing::SpaceFixture {
 protected:
  // Builds the ship and then empties the trace, so that notifications raised while the scene is
  // built do not count. It may be called again within a test to start from a new ship.
  void ship() {
    build([this](engine::Scene& s) {
      engine::SceneObject& root = s.createObject("Ship");
      root.addComponent<engine::Rigidbody>().setUseGravity(false);
      root.addComponent<Vehicle>();
      root.addComponent<Health>();
      for (const char* part : {"Hull", "Shield"}) {
        engine::SceneObject& o = s.createObject(part, &root);
        o.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
        auto& pool = o.addComponent<Damageable>();
        // Collision damage is the impact speed times this factor, so a bump at 5 m/s costs 10
        // points.
        pool.collisionRelativeVelocityToDamageFactor = 2.0f;
        o.addComponent<DamageReceiver>().damageable = engine::Handle<Damageable>(&pool);
      }
      auto& hull = *s.findObject("Hull")->getComponent<Damageable>();
      hull.onDamaged.subscribe([this](float amount, engine::Vec3, engine::Handle<HealthModifierType>,
                                      engine::Handle<engine::SceneObject>) {
        trace_.push_back(fmt::format("damaged {}", amount));
      });
      hull.onHealed.subscribe([this](float amount, engine::Vec3, engine::Handle<HealthModifierType>,
                                     engine::Handle<engine::SceneObject>) {
        trace_.push_back(fmt::format("healed {}", amount));
      });
      hull.onDestroyed.subscribe([this] { trace_.push_back("destroyed"); });
      hull.onRestored.subscribe([this] { trace_.push_back("restored"); });
    });
    trace_.clear();
  }
  Damageable& hull() { return component<Damageable>("Hull"); }
  // Makes a collision by hand, without running physics. The relative velocity (3, 4, 0) has length
  // 5, `own` decides which part of the ship is struck, and `other` must already have a collider.
  static engine::Collision bump(engine::Collider& own, engine::SceneObject& other, int contacts) {
    engine::Collision c;
    c.collider = engine::Handle<engine::Collider>(other.getComponent<engine::Collider>());
    c.ownCollider = engine::Handle<engine::Collider>(&own);
    c.relativeVelocity = {3.0f, 4.0f, 0.0f};
    for (int i = 0; i < contacts; ++i) c.contacts.push_back({{static_cast<float>(i), 0.0f, 0.0f}});
    return c;
  }

  Trace trace_;
};

TEST_F(DamageableTest, TheKillingHitDestroysWithoutADamagedNotificationAndNothingReachesTheWreck) {
  ship();
  Damageable& h = hull();
  h.Damage(30.0f, {}, {}, {});
  // The pool has 70 points left, so this hit lands exactly on zero, which already counts as
  // destruction.
  h.Damage(70.0f, {}, {}, {});
  EXPECT_EQ(h.CurrentHealth(), 0.0f);
  EXPECT_TRUE(h.Destroyed());
  // Damage, healing and a second destruction all leave a destroyed pool as it is: the trace keeps
  // its two entries until the pool is restored.
  h.Damage(5.0f, {}, {}, {});
  h.Heal(5.0f, {}, {}, {});
  h.Destroy();
  EXPECT_EQ(trace_, (Trace{"damaged 30", "destroyed"}));
  h.Restore(true);
  EXPECT_EQ(h.CurrentHealth(), 100.0f);
  EXPECT_EQ(trace_.back(), "restored");
}

TEST_F(DamageableTest, HealthStaysWithinZeroAndTheCapacity) {
  ship();
  Damageable& h = hull();
  h.Damage(50.0f, {}, {}, {});
  // 50 + 80 would be 130, so the health stops at 100, yet the notification reports the full 80
  // asked for and not the 50 gained.
  h.Heal(80.0f, {}, {}, {});
  EXPECT_EQ(h.CurrentHealth(), 100.0f);
  EXPECT_EQ(trace_, (Trace{"damaged 50", "healed 80"}));
  h.SetHealthCapacity(60.0f);
  EXPECT_EQ(h.CurrentHealth(), 60.0f) << "lowered to the new capacity";
  // The fraction is taken from the starting health, still 100, so a pool full at its new capacity
  // of 60 reads 0.6 and not 1.
  EXPECT_EQ(h.CurrentHealthFraction(), 0.6f) << "of the starting health";
  h.SetHealthCapacity(-5.0f);
  EXPECT_EQ(h.HealthCapacity(), 0.0f);
  // The capacity has to be raised again first; at a capacity of 0 the next call would be cut to 0
  // and would not test the upper limit.
  h.SetHealthCapacity(100.0f);
  h.SetHealth(250.0f);
  EXPECT_EQ(h.CurrentHealth(), 100.0f);
  h.SetHealth(-3.0f);
  EXPECT_EQ(h.CurrentHealth(), 0.0f);
  EXPECT_FALSE(h.Destroyed()) << "setting the health destroys nothing";
  // The health is also 0 at this point, so a plain division would be 0 / 0. A starting health of
  // zero has to give a fraction of 0 instead.
  h.startingHealth = 0.0f;
  EXPECT_EQ(h.CurrentHealthFraction(), 0.0f);
  h.SetDamageable(false);
  h.SetHealable(false);
  trace_.clear();
  h.Heal(10.0f, {}, {}, {});
  h.Damage(10.0f, {}, {}, {});
  EXPECT_EQ(trace_, Trace{});
}

TEST_F(DamageableTest, ACollisionDamagesOncePerContactByImpactSpeedExceptAtTheGate) {
  struct Row {
    const char* tag;
    int contacts;
    Trace expected;
  };
  // The first two rows show damage repeated for each contact. The last two have tags that suppress
  // damage altogether, with several contacts so that a partial exemption would be noticed.
  const std::vector<Row> rows = {
      {"Untagged", 3, {"damaged 10", "damaged 10", "damaged 10"}},  // |(3, 4, 0)| x 2
      {"Asteroid", 1, {"damaged 10"}},
      {"DevantPorte", 3, {}},
      {"DerrierePorte", 2, {}},
  };
  for (const Row& row : rows) {
    // A new ship for each row puts the hull back at full health; otherwise the damage of one row
    // would carry over into the next.
    ship();
    logLines_.clear();
    engine::SceneObject& rock = scene().createObject("Rock");
    rock.setTag(row.tag);
    rock.addComponent<engine::SphereCollider>(1.0f);
    Health& health = component<Health>("Ship");
    health.onContactEnter(bump(*object("Hull").getComponent<engine::Collider>(), rock, row.contacts));
    EXPECT_EQ(trace_, row.expected) << row.tag;
    // The count is 1 even for three contacts, so the tag is logged per collision, and it is logged
    // for the rows that take no damage too.
    EXPECT_EQ(logCount(row.tag), 1) << row.tag << ": the other side's tag is logged";
    EXPECT_EQ(component<Damageable>("Shield").CurrentHealth(), 100.0f) << row.tag << ": not its collider";
  }
}

TEST_F(DamageableTest, ABodyThatRamsAWallIsDamagedThroughItsHealthManager) {
  ship();
  engine::SceneObject& wall = scene().createObject("Wall");
  wall.setPosition({0.0f, 0.0f, 6.0f});
  wall.addComponent<engine::BoxCollider>(engine::Vec3(10.0f, 10.0f, 1.0f));
  // The hull and shield boxes coincide, so the shield's receiver is switched off to leave the hull
  // as the part that meets the wall.
  object("Shield").getComponent<DamageReceiver>()->SetActivation(false);
  component<engine::Rigidbody>("Ship").setVelocity({0.0f, 0.0f, 8.0f});
  std::vector<float> relativeSpeeds;
  component<Health>("Ship").onCollisionEnter.subscribe(
      [&](const engine::Collision& c) { relativeSpeeds.push_back(glm::length(c.relativeVelocity)); });
  // The hull's front is at z = 1 and the wall's face at 5.5. At 8 m/s the gap of 4.5 m takes about
  // 36 frames of 1/64 s, so 64 frames are enough.
  frames(64);
  // These two must be assertions that end the test, because calling `front()` on an empty vector
  // below is undefined.
  ASSERT_FALSE(relativeSpeeds.empty());
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.front(), fmt::format("damaged {}", relativeSpeeds.front() * 2.0f));
  EXPECT_LT(hull().CurrentHealth(), 100.0f);
}

TEST_F(DamageableTest, SwitchingAPoolOnRestoresItToFull) {
  ship();
  hull().Damage(40.0f, {}, {}, {});
  // Switching the object off adds nothing to the trace. Switching it on again refills the pool
  // from 60 to 100 and raises a single "restored".
  object("Hull").setActive(false);
  object("Hull").setActive(true);
  EXPECT_EQ(hull().CurrentHealth(), 100.0f);
  EXPECT_EQ(trace_, (Trace{"damaged 40", "restored"}));
}

}  // namespace
}  // namespace game::zeltra
