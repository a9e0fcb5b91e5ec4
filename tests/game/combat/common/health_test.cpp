/*
 * Follows a blow from the part it strikes to the health that pays for it, and on to what happens
 * at zero. Damageable scales a hit and hands it to Health, while DamageArea gathers the parts
 * around a point and weights the blow by distance. Health clamps the value, raises its events and
 * signals death, which Destructable answers by removing the object. Each test builds a small scene
 * and mostly measures damage as the health missing from full.
 */
#include "game/combat/common/health.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/template_fixture.h"

namespace game {
namespace {

enum class Op { Damage, Heal, Kill };

struct Row {
  const char* name;
  float start;
  Op op;
  float amount;
  bool invincible;
  bool listenDeath;
  float end;
  // An empty optional means the event must not be raised at all, which is not the same as being
  // raised with 0.
  std::optional<float> damaged;
  std::optional<float> healed;
  bool died;
};

class HealthTest : public testing::TemplateFixture {
 protected:
  Health& health() { return *object("Body").getComponent<Health>(); }
};

TEST_F(HealthTest, EventTable) {
  // Full health is the default 10. Events carry the change that really happened: 5 damage at 3
  // health reports 3, and healing 5 at 9 reports 1. Damage of -5 at 8 would reach 13, is cut to 10
  // and raises nothing. Kill is the exception, reporting the full 10 although only 4 were left.
  const Row rows[] = {
      {"plain hit", 10, Op::Damage, 4, false, true, 6, 4.0f, {}, false},
      {"invincible", 10, Op::Damage, 4, true, true, 10, {}, {}, false},
      {"zero damage", 5, Op::Damage, 0, false, true, 5, {}, {}, false},
      {"negative damage heals silently", 8, Op::Damage, -5, false, true, 10, {}, {}, false},
      {"overkill", 3, Op::Damage, 5, false, true, 0, 3.0f, {}, true},
      {"already at zero", 0, Op::Damage, 1, false, true, 0, {}, {}, true},
      {"death unheard", 3, Op::Damage, 5, false, false, 0, 3.0f, {}, false},
      {"kill", 4, Op::Kill, 0, false, true, 0, 10.0f, {}, true},
      {"heal", 4, Op::Heal, 3, false, true, 7, {}, 3.0f, false},
      {"heal past full", 9, Op::Heal, 5, false, true, 10, {}, 1.0f, false},
      {"heal at full", 10, Op::Heal, 5, false, true, 10, {}, {}, false},
  };
  for (const Row& row : rows) {
    // A fresh scene for each row gives a new Health, so no subscriber or death from the row before
    // carries over.
    load("Health", [](engine::Scene& scene) { scene.createObject("Body").addComponent<Health>(); });
    Health& h = health();
    ASSERT_FLOAT_EQ(h.currentHealth, h.maxHealth) << row.name;
    h.currentHealth = row.start;
    h.invincible = row.invincible;
    std::optional<float> damaged;
    std::optional<float> healed;
    bool died = false;
    bool sourced = false;
    h.onDamaged.subscribe([&](float amount, engine::SceneObject* source) {
      damaged = amount;
      sourced = source != nullptr;
    });
    h.onHealed.subscribe([&](float amount) { healed = amount; });
    // Without this subscription the row shows that health still falls to 0 while no death is seen.
    if (row.listenDeath) h.onDie.subscribe([&] { died = true; });
    switch (row.op) {
      case Op::Damage:
        h.TakeDamage(row.amount, &h.object());
        break;
      case Op::Heal:
        h.Heal(row.amount);
        break;
      case Op::Kill:
        h.Kill();
        break;
    }
    EXPECT_FLOAT_EQ(h.currentHealth, row.end) << row.name;
    EXPECT_EQ(damaged, row.damaged) << row.name;
    EXPECT_EQ(healed, row.healed) << row.name;
    EXPECT_EQ(died, row.died) << row.name;
    // Kill has no attacker to name, so its damage event must carry a null source.
    if (row.op == Op::Kill) {
      EXPECT_FALSE(sourced);
    }
  }
}

TEST_F(HealthTest, DeathIsSignalledOnceAndWaitsForAListener) {
  load("Health", [](engine::Scene& scene) { scene.createObject("Body").addComponent<Health>(); });
  Health& h = health();
  h.TakeDamage(20, nullptr);  // nobody listens: not dead yet
  int deaths = 0;
  h.onDie.subscribe([&] { ++deaths; });
  // Zero damage changes no health, but it still runs the check for death, which now finds a
  // listener and signals.
  h.TakeDamage(0, nullptr);
  EXPECT_EQ(deaths, 1);
  // Healing from 0 to 5 does not re-arm the signal: falling to 0 again, and then Kill, leave the
  // count at 1.
  h.Heal(5);
  h.TakeDamage(5, nullptr);
  h.Kill();
  EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, DamageableScalesDirectAndSelfDamage) {
  struct Case {
    bool explosion;
    bool fromSelf;
    float dealt;
  };
  // Starting from 10, a direct hit is doubled by the arm to 20, and coming from the body itself
  // halves that to 10. An explosion skips the multiplier, so it deals 10, or 5 to oneself.
  const Case cases[] = {{false, false, 20}, {false, true, 10}, {true, true, 5}, {true, false, 10}};
  for (const Case& c : cases) {
    load("Parts", [](engine::Scene& scene) {
      engine::SceneObject& body = scene.createObject("Body");
      // With 100 health none of the cases is clamped at zero, so the health missing is the exact
      // damage dealt.
      body.addComponent<Health>().maxHealth = 100;
      scene.createObject("Arm", &body).addComponent<Damageable>().damageMultiplier = 2;
      scene.createObject("Other");
    });
    Damageable& arm = *object("Arm").getComponent<Damageable>();
    // The arm has no Health of its own and must have found the one on its parent.
    ASSERT_EQ(arm.health.get(), &health());
    arm.InflictDamage(10, c.explosion, c.fromSelf ? &object("Body") : &object("Other"));
    EXPECT_FLOAT_EQ(100 - health().currentHealth, c.dealt) << c.explosion << c.fromSelf;
  }
}

TEST_F(HealthTest, AreaHitsEachBodyOnceWeightedByDistanceFromTheExplodingObject) {
  load("Blast", [](engine::Scene& scene) {
    scene.createObject("Bomb").addComponent<DamageArea>();
    // One body of two parts 2.5 from the bomb, a second body 4 away.
    engine::SceneObject& body = scene.createObject("Body");
    body.setPosition({2.5f, 0.0f, 0.0f});
    body.addComponent<Health>().maxHealth = 100;
    // Both parts stand at the body's own position, so the blast touches two colliders of one
    // Health. Counting both would cost it 40 instead of 20.
    for (const char* part : {"Chest", "Head"}) {
      engine::SceneObject& p = scene.createObject(part, &body);
      p.addComponent<engine::SphereCollider>(0.4f);
      p.addComponent<Damageable>().damageMultiplier = 3;  // ignored by explosions
    }
    engine::SceneObject& far = scene.createObject("Far");
    // This is about 4.7 from the blast centre at (2.5, 0, 0), so still inside the radius of 5, and
    // 4 from the bomb, which sets the falloff.
    far.setPosition({0.0f, 0.0f, 4.0f});
    far.addComponent<Health>().maxHealth = 100;
    far.addComponent<engine::SphereCollider>(0.4f);
    far.addComponent<Damageable>();
  });
  frames(1);
  // Centred on the near body: had the falloff been from the centre, it would take the full 40.
  object("Bomb").getComponent<DamageArea>()->InflictDamageInArea(40, {2.5f, 0.0f, 0.0f}, engine::kAllLayers,
                                                                 engine::TriggerHits::Hit, nullptr);
  EXPECT_FLOAT_EQ(100 - health().currentHealth, 20);                              // once, at half the radius
  EXPECT_FLOAT_EQ(100 - object("Far").getComponent<Health>()->currentHealth, 8);  // 4 of 5: a fifth
}

TEST_F(HealthTest, DestructableRemovesItsObjectAtDeath) {
  load("Crate", [](engine::Scene& scene) {
    engine::SceneObject& crate = scene.createObject("Body");
    crate.addComponent<Health>();
    crate.addComponent<Destructable>();
  });
  frames(1);
  health().TakeDamage(100, nullptr);
  // The removal is looked for a frame after the death, not inside the call that deals the damage.
  frames(1);
  EXPECT_EQ(scene().findAny("Body"), nullptr);
}

}  // namespace
}  // namespace game
