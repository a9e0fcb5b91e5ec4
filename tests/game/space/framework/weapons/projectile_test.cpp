/*
 * Fires projectiles from a launcher at a target box and checks their start, flight, damage and
 * end. The range builder registers a shot template, builds the shooter and the target, and records
 * each hit on the hull. Tests trigger the unit and step frames, with the shot moving one metre in
 * each. Shots come in two kinds, one moved by a rigid body and one without, and are either made
 * for a single flight or taken from a pool. Range and speed are also checked as plain sums,
 * without firing.
 */
#include "game/space/framework/weapons/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/spawning/object_pool.h"
#include "game/space/framework/weapons/projectile_weapon_unit.h"

namespace game::zeltra {
namespace {

constexpr float kShotSpeed = 64.0f;  // one metre a frame of 1/64 s
constexpr float kTargetDistance = 20.0f;

// A ship at the origin whose launcher sits 2 m ahead of it, looking along +z, and a target box 20 m ahead
// whose hull takes 25 from the shots (100 from anything not of its kind).
class ProjectileTest : public testing::SpaceFixture {
 protected:
  // Says which kind of shot to make, and changes its template after the defaults have been set.
  struct Shot {
    bool body = true;
    std::function<void(Projectile&)> setUp;
  };

  // Builds a new scene on each call but leaves the recorded hits alone. The extra step runs last,
  // so it can look up the shooter, the gun and the target by name.
  ProjectileWeaponUnit& range(const Shot& shot, const std::function<void(engine::Scene&)>& extra = {}) {
    build([this, shot, extra](engine::Scene& s) {
      engine::Resources& resources = s.engine().resources();
      hull_ = resources.add("Test/Hull", std::make_unique<HealthType>());
      // The resource name is numbered so that a test may build several times, while the object
      // name stays Shot for the lookups.
      engine::SceneObject& shotTemplate =
          resources.addTemplate("Test/Shot" + std::to_string(++templates_), "Shot");
      Projectile* p = nullptr;
      if (shot.body) {
        shotTemplate.addComponent<engine::Rigidbody>().setUseGravity(false);
        p = &shotTemplate.addComponent<BodyProjectile>();
      } else {
        p = &shotTemplate.addComponent<Projectile>();
      }
      p->speed = kShotSpeed;
      // Only the hull type is overridden. Anything else takes the modifier's default of 100.
      p->healthModifier.damageOverrideValues = {{hull_, 25.0f}};
      if (shot.setUp) shot.setUp(*p);

      engine::SceneObject& ship = s.createObject("Shooter");
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      // The ship's box ends at z 1, so the muzzle at z 2 lies just outside it.
      ship.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      engine::SceneObject& gun = s.createObject("Gun", &ship);
      gun.setLocalPosition({0.0f, 0.0f, 2.0f});
      auto& unit = gun.addComponent<ProjectileWeaponUnit>();
      unit.spawnPoint = s.createObject("Muzzle", &gun).handle();
      unit.projectileTemplate = engine::Handle<Projectile>(p);

      engine::SceneObject& target = s.createObject("Target");
      target.setPosition({0.0f, 0.0f, kTargetDistance});
      // A 4 m box around z 20 has its near face at z 18, which is 16 frames of flight from the
      // muzzle.
      target.addComponent<engine::BoxCollider>(engine::Vec3(4.0f));
      auto& hull = target.addComponent<Damageable>();
      hull.healthType = hull_;
      target.addComponent<DamageReceiver>().damageable = engine::Handle<Damageable>(&hull);
      hull.onDamaged.subscribe([this](float amount, engine::Vec3 point, engine::Handle<HealthModifierType>,
                                      engine::Handle<engine::SceneObject> source) {
        hits_.push_back({amount, point, source.get()});
      });
      if (extra) extra(s);
    });
    return component<ProjectileWeaponUnit>("Gun");
  }
  // Copies keep the template's object name, so this finds a launched shot. The template itself is
  // not in the scene and does not turn up.
  engine::SceneObject* flyingShot() { return scene().findAny("Shot"); }

  struct Hit {
    float amount;
    engine::Vec3 point;
    // A bare pointer into the current scene, to be compared only while that scene stands.
    engine::SceneObject* source;
  };
  engine::Handle<HealthType> hull_;
  std::vector<Hit> hits_;
  int templates_ = 0;
};

TEST_F(ProjectileTest, AShotLeavesTheSpawnPointAlongItsNoseAndHitsForItsKindOfDamageFromItsSender) {
  struct Row {
    const char* name;
    bool body;
  };
  for (const Row& row : {Row{"a body's shot", true}, Row{"a plain shot", false}}) {
    hits_.clear();
    ProjectileWeaponUnit& unit = range(Shot{row.body, {}});
    // Gives the ship a speed along the line of fire, so a shot that took it over would show 74 and
    // not 64.
    component<engine::Rigidbody>("Shooter").setVelocity({0.0f, 0.0f, 10.0f});
    std::vector<std::string> launched;
    unit.onProjectileLaunched.subscribe(
        [&launched](Projectile& p) { launched.push_back(p.object().name()); });
    unit.TriggerOnce();
    ASSERT_EQ(launched, std::vector<std::string>{"Shot"}) << row.name;
    // No frame has run since the trigger, so the shot is still exactly at the muzzle.
    engine::SceneObject* shot = flyingShot();
    ASSERT_NE(shot, nullptr) << row.name;
    EXPECT_EQ(shot->position(), (engine::Vec3{0.0f, 0.0f, 2.0f})) << row.name;
    EXPECT_EQ(shot->getComponent<Projectile>()->SenderRootTransform().get(), &object("Shooter")) << row.name;
    if (row.body) {
      EXPECT_EQ(shot->getComponent<engine::Rigidbody>()->velocity(), (engine::Vec3{0.0f, 0.0f, kShotSpeed}))
          << "the launcher's velocity only when asked";
    }
    // Sixteen frames reach the near face. The rest leave time for a second hit or a leftover shot
    // to show.
    frames(40);
    ASSERT_EQ(hits_.size(), 1u) << row.name;
    EXPECT_EQ(hits_[0].amount, 25.0f) << row.name;
    EXPECT_NEAR(hits_[0].point.z, kTargetDistance - 2.0f, 1e-3f) << row.name << ": on the near face";
    EXPECT_EQ(hits_[0].source, &object("Shooter")) << row.name;
    EXPECT_EQ(component<Damageable>("Target").CurrentHealth(), 75.0f) << row.name;
    EXPECT_EQ(flyingShot(), nullptr) << row.name << ": a shot made for one flight is gone";
  }
}

TEST_F(ProjectileTest, TheLauncherCanGiveItsShipsVelocityAndAShotPassesThroughItsOwnShip) {
  ProjectileWeaponUnit& unit = range(Shot{}, [](engine::Scene& s) {
    // A shield around the shooter that the muzzle lies inside, and a fin in front of the muzzle.
    engine::SceneObject& ship = *s.findObject("Shooter");
    // The sphere spans z -5 to 5 with the muzzle inside it, and the fin spans 5.5 to 6.5 on the
    // line of fire. Both belong to the ship, so neither may stop the shot.
    s.createObject("Shield", &ship).addComponent<engine::SphereCollider>(5.0f);
    engine::SceneObject& fin = s.createObject("Fin", &ship);
    fin.setLocalPosition({0.0f, 0.0f, 6.0f});
    fin.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
  });
  unit.addLauncherVelocityToProjectile = true;
  // Sideways on purpose: the shot drifts 16/64 = 0.25 m on its way, well within the target's half
  // width of 2 m.
  component<engine::Rigidbody>("Shooter").setVelocity({1.0f, 0.0f, 0.0f});
  unit.TriggerOnce();
  EXPECT_EQ(flyingShot()->getComponent<engine::Rigidbody>()->velocity(),
            (engine::Vec3{1.0f, 0.0f, kShotSpeed}));
  frames(40);
  ASSERT_EQ(hits_.size(), 1u);
  EXPECT_EQ(hits_[0].amount, 25.0f);
}

TEST_F(ProjectileTest, AShotFliesThroughTriggerVolumesButNotThroughAShieldBubble) {
  ProjectileWeaponUnit& unit = range(Shot{}, [](engine::Scene& s) {
    engine::SceneObject& zone = s.createObject("DockingZone");
    zone.setPosition({0.0f, 0.0f, 8.0f});
    // The zone lies across the path from z 6 to 10 and has no damage receiver, so the shot goes
    // on.
    zone.addComponent<engine::SphereCollider>(2.0f).setTrigger(true);
  });
  unit.TriggerOnce();
  frames(40);
  ASSERT_EQ(hits_.size(), 1u) << "through the docking zone to the target";

  hits_.clear();
  ProjectileWeaponUnit& shielded = range(Shot{}, [](engine::Scene& s) {
    engine::SceneObject& bubble = s.createObject("Bubble", s.findObject("Target"));
    // Also a trigger, but one with a damage receiver, and that stops the shot. Its near side at z
    // 14 is met 4 m before the hull.
    bubble.addComponent<engine::SphereCollider>(6.0f).setTrigger(true);
    // The health type stays unset, so the hull's override does not apply and the full 100 empties
    // the shield.
    auto& shield = bubble.addComponent<Damageable>();
    bubble.addComponent<DamageReceiver>().damageable = engine::Handle<Damageable>(&shield);
  });
  shielded.TriggerOnce();
  frames(40);
  EXPECT_TRUE(hits_.empty()) << "the hull behind the bubble is not reached";
  EXPECT_EQ(component<Damageable>("Bubble").CurrentHealth(), 0.0f) << "100: not of the hull's kind";
}

TEST_F(ProjectileTest, AShotThatMissesEndsWithItsLifetimeOrItsDistance) {
  struct Row {
    const char* name;
    std::function<void(Projectile&)> setUp;
    int framesAlive;
  };
  // At 64 frames a second 0.25 s is 16 frames, and at one metre a frame 8 m is 8 frames.
  const std::vector<Row> rows = {
      {"lifetime", [](Projectile& p) { p.lifetime = 0.25f; }, 16},
      {"distance",
       [](Projectile& p) {
         // The lifetime is switched off so that only the distance can end this shot.
         p.disableAfterLifetime = false;
         p.disableAfterDistanceCovered = true;
         p.maxDistance = 8.0f;
       },
       8},
  };
  for (const Row& row : rows) {
    ProjectileWeaponUnit& unit = range(Shot{false, row.setUp});
    // After 16 frames the shot is at z 2 + 16 = 18, right on the target's near face, so the target
    // has to be out of the way.
    object("Target").setActive(false);
    unit.TriggerOnce();
    // Checks both sides of the limit: still flying one frame before it and gone on the frame
    // itself.
    frames(row.framesAlive - 1);
    EXPECT_NE(flyingShot(), nullptr) << row.name;
    frames(1);
    EXPECT_EQ(flyingShot(), nullptr) << row.name;
    EXPECT_TRUE(hits_.empty()) << row.name;
  }
}

TEST_F(ProjectileTest, RangeIsTheNearerOfTheLifetimesReachAndTheDistanceLimitEachWhenSet) {
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    bool lifetime;
    bool distance;
    float range;
  };
  const std::vector<Row> rows = {
      {"lifetime only", true, false, 300.0f},
      {"distance only", false, true, 500.0f},
      {"both, the lifetime nearer", true, true, 300.0f},
      {"neither", false, false, kInfinite},
  };
  for (const Row& row : rows) {
    // A bare component without a scene object is enough, since the range is worked out from its
    // own fields.
    Projectile p;
    p.speed = 100.0f;
    p.lifetime = 3.0f;
    p.maxDistance = 500.0f;
    p.disableAfterLifetime = row.lifetime;
    p.disableAfterDistanceCovered = row.distance;
    // The lifetime reaches 100 * 3 = 300 m against a limit of 500 m. A limit that is switched off
    // does not count, and with both off the range is infinite.
    EXPECT_EQ(p.Range(), row.range) << row.name;
  }
  ProjectileWeaponUnit& unit = range(Shot{true, [](Projectile& p) {
                                            auto& pushed = static_cast<BodyProjectile&>(p);
                                            pushed.propulsionType = ProjectilePropulsionType::Force;
                                            pushed.force = 200.0f;
                                            auto& body = *p.object().getComponent<engine::Rigidbody>();
                                            body.setMass(2.0f);
                                            body.setDrag(0.5f);
                                          }});
  // A pushed body settles at the speed where drag cancels the push: 200 / 2 / 0.5 = 200. The 64
  // set as speed plays no part, and the range below follows from the 200 as well.
  EXPECT_EQ(unit.Speed(), 200.0f) << "force / mass / drag";
  EXPECT_EQ(unit.Range(), 600.0f);
  EXPECT_EQ(unit.Damage(hull_), 25.0f);
  // An empty type matches no override and gets the default damage.
  EXPECT_EQ(unit.Damage({}), 100.0f);
}

TEST_F(ProjectileTest, WithoutATemplateNothingFliesAndPoolingWithoutAPoolWarnsOnceAndStillFires) {
  ProjectileWeaponUnit& unit = range(Shot{});
  // Without a template the trigger does nothing, and speed and range read 0.
  unit.projectileTemplate = {};
  unit.TriggerOnce();
  EXPECT_EQ(flyingShot(), nullptr);
  EXPECT_EQ(unit.Speed(), 0.0f);
  EXPECT_EQ(unit.Range(), 0.0f);

  build([](engine::Scene& s) {
    engine::SceneObject& t = s.engine().resources().addTemplate("Test/Pooled", "Shot");
    t.addComponent<Projectile>();
    auto& u = s.createObject("Gun").addComponent<ProjectileWeaponUnit>();
    u.projectileTemplate = engine::Handle<Projectile>(t.getComponent<Projectile>());
    u.usePoolManager = true;
  });
  // Several frames pass before the shot, so a warning given on each of them would show in the
  // count below.
  frames(3);
  component<ProjectileWeaponUnit>("Gun").TriggerOnce();
  EXPECT_NE(flyingShot(), nullptr);
  EXPECT_EQ(logCount("No PoolManager component found in scene, please add one to pool projectiles."), 1);
  // The unit switches pooling off for itself, and the shot above was therefore made directly.
  EXPECT_FALSE(component<ProjectileWeaponUnit>("Gun").usePoolManager);
}

TEST_F(ProjectileTest, WithAPoolManagerShotsComeFromAPoolAndGoBackToItWhenTheirFlightEnds) {
  ProjectileWeaponUnit& unit = range(Shot{}, [](engine::Scene& s) {
    s.createObject("Pools").addComponent<PoolManager>();
    // Set while the scene is still being built, before its first frame runs.
    s.findAny("Gun")->getComponent<ProjectileWeaponUnit>()->usePoolManager = true;
  });
  frames(1);
  unit.TriggerOnce();
  // Held as a handle, which turns false if the object is destroyed. That is how the test tells a
  // shot kept in the pool from one that is gone.
  const engine::Handle<engine::SceneObject> shot = flyingShot()->handle();
  // The pool's object is named after the template's object: Shot gives ShotPool.
  EXPECT_EQ(shot->parent(), scene().findAny("ShotPool"));
  frames(40);
  ASSERT_EQ(hits_.size(), 1u);
  ASSERT_TRUE(shot) << "kept for the next shot";
  EXPECT_FALSE(shot->activeSelf());
  // The first copy is free again by now, so the pool hands it out once more.
  unit.TriggerOnce();
  EXPECT_TRUE(shot->activeSelf()) << "the same copy flies again";
  frames(40);
  EXPECT_EQ(hits_.size(), 2u);
  EXPECT_EQ(logCount("No PoolManager component found in scene, please add one to pool projectiles."), 0);
}

TEST_F(ProjectileTest, AimingTurnsTheSpawnPointAndClearingStraightensIt) {
  ProjectileWeaponUnit& unit = range(Shot{});
  // The point is level with the muzzle at z 2 and 10 m to its side, so the aim is a quarter turn
  // from +z to +x, with up unchanged.
  unit.Aim({10.0f, 0.0f, 2.0f});
  const engine::SceneObject& muzzle = object("Muzzle");
  EXPECT_NEAR(muzzle.forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(muzzle.up().y, 1.0f, 1e-5f);
  unit.ClearAim();
  EXPECT_NEAR(muzzle.forward().z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game::zeltra
