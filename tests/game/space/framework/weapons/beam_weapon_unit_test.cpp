/*
 * Fires hit-scan and beam weapon units down a small range and checks what they hit, how much
 * damage lands and how the beam's level changes with time. The range builder makes the scene,
 * hooks the unit's hit and miss events to counters kept in the fixture, runs one frame and hands
 * back the unit. The beam fixture builds on it with a line, a glow and a count of scans. Tests
 * then either call for a scan directly or work the trigger and step frames of 1/64 s, so times and
 * levels come out as exact frame counts.
 */
#include "game/space/framework/weapons/beam_weapon_unit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

constexpr float kHealth = 10000.0f;
constexpr float kBeamDamage = 100.0f;

// A ship at the origin whose shield (part of its own body) sits 5 m ahead of its unit, which looks along
// +z; a near hull 20 m ahead and a far one 30 m ahead, each taking 100 a scan (or a second of beam).
class HitScanTest : public testing::SpaceFixture {
 protected:
  // Builds a fresh scene on each call, while the recorded hits and misses carry on from the call
  // before. The optional setUp runs after the defaults are in place, so it can override them.
  template <class Unit>
  Unit& range(const std::function<void(Unit&)>& setUp = {}) {
    build([this, setUp](engine::Scene& s) {
      // The counter gives each build within a test its own asset name: Test/Hull1, then
      // Test/Hull2.
      hull_ =
          s.engine().resources().add("Test/Hull" + std::to_string(++assets_), std::make_unique<HealthType>());
      engine::SceneObject& ship = s.createObject("Shooter");
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      engine::SceneObject& shield = s.createObject("Shield", &ship);
      shield.setLocalPosition({0.0f, 0.0f, 5.0f});
      // A box 2 m wide reaches 1 m either way, so the shield spans z 4 to 6, the near hull 19 to
      // 21 and the far one 29 to 31.
      shield.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      engine::SceneObject& gun = s.createObject("Gun", &ship);
      auto& unit = gun.addComponent<Unit>();
      // With no default damage, only a receiver whose health is of the hull type loses anything.
      unit.healthModifier.defaultDamageValue = 0.0f;
      unit.healthModifier.damageOverrideValues = {{hull_, kBeamDamage}};
      for (const float z : {20.0f, 30.0f}) {
        engine::SceneObject& target = s.createObject(z < 25.0f ? "Near" : "Far");
        target.setPosition({0.0f, 0.0f, z});
        target.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
        auto& health = target.addComponent<Damageable>();
        health.healthType = hull_;
        health.healthCapacity = kHealth;
        health.startingHealth = kHealth;
        target.addComponent<DamageReceiver>().damageable = engine::Handle<Damageable>(&health);
      }
      if (setUp) setUp(unit);
      unit.onHit.subscribe([this](const engine::RaycastHit& hit) { hits_.push_back(hit.point); });
      unit.onNoHit.subscribe([this] { ++misses_; });
    });
    frames(1);
    return component<Unit>("Gun");
  }
  // Health lost since the build. The capacity of 10000 leaves plenty over after a full second of
  // beam, which costs 100.
  float taken(const char* name) { return kHealth - component<Damageable>(name).CurrentHealth(); }

  engine::Handle<HealthType> hull_;
  std::vector<engine::Vec3> hits_;
  int misses_ = 0;
  int assets_ = 0;
};

TEST_F(HitScanTest, AScanDamagesTheNearestReceiverPastTheFiringShipsOwnBody) {
  struct Row {
    const char* name;
    bool ignoreOwnBody;
    float hitZ;
    float nearDamage;
  };
  // The expected points are near faces: 20 - 1 = 19 for the hull and 5 - 1 = 4 for the shield. The
  // shield has no damage receiver, so a scan stopped there costs the hulls nothing.
  const std::vector<Row> rows = {
      {"its own shield passed over", true, 19.0f, kBeamDamage},
      {"its own shield in the way", false, 4.0f, 0.0f},
  };
  for (const Row& row : rows) {
    // The second row would otherwise still hold the first row's hit and fail the count of one.
    hits_.clear();
    HitScanWeaponUnit& unit = range<HitScanWeaponUnit>(
        [&row](HitScanWeaponUnit& u) { u.ignoreHierarchyCollision = row.ignoreOwnBody; });
    unit.HitScan();
    ASSERT_EQ(hits_.size(), 1u) << row.name;
    EXPECT_NEAR(hits_[0].z, row.hitZ, 1e-3f) << row.name;
    EXPECT_EQ(taken("Near"), row.nearDamage) << row.name;
    EXPECT_EQ(taken("Far"), 0.0f) << row.name << ": one receiver a scan";
  }
}

TEST_F(HitScanTest, AScanThatMeetsNothingSaysSoAndItsOwnShotsAndTriggerDoNothing) {
  // Ten metres take in the ship's shield at 4 m but stop short of the near hull at 19 m, so a miss
  // also shows that the shield was skipped.
  HitScanWeaponUnit& unit = range<HitScanWeaponUnit>([](HitScanWeaponUnit& u) { u.range = 10.0f; });
  int scans = 0;
  unit.onHitScan.subscribe([&scans] { ++scans; });
  unit.HitScan();
  EXPECT_EQ(scans, 1);
  EXPECT_EQ(misses_, 1) << "its own body skipped, the hulls out of range";
  unit.StartTriggering();
  unit.TriggerOnce();
  frames(4);
  EXPECT_EQ(scans, 1) << "a plain hit-scan unit scans only when asked";
  EXPECT_TRUE(unit.CanTrigger());
  EXPECT_EQ(unit.Damage(hull_), kBeamDamage);
  EXPECT_EQ(unit.Speed(), std::numeric_limits<float>::infinity());
}

class BeamTest : public HitScanTest {
 protected:
  // The line and the glow hang under the unit, inside the ship's own hierarchy, and exist before
  // setUp runs. Scans are counted from after the range's first frame.
  BeamWeaponUnit& beam(const std::function<void(BeamWeaponUnit&)>& setUp = {}) {
    BeamWeaponUnit& b = range<BeamWeaponUnit>([setUp](BeamWeaponUnit& u) {
      engine::SceneObject& line = u.scene().createObject("Line", &u.object());
      u.lineRenderer = engine::Handle<engine::LineRenderer>(&line.addComponent<engine::LineRenderer>());
      u.hitEffect = engine::Handle<BeamHitEffectController>(
          &u.scene().createObject("Glow", &u.object()).addComponent<BeamHitEffectController>());
      if (setUp) setUp(u);
    });
    b.onHitScan.subscribe([this] { ++scans_; });
    return b;
  }
  int scans_ = 0;
};

TEST_F(BeamTest, AHeldBeamFadesInOverItsTimeScansEachFrameAndFadesOutWithoutScanning) {
  BeamWeaponUnit& b = beam();
  b.StartTriggering();
  // The first frame scans although the fade has not yet advanced, and costs 100 / 64 = 1.5625
  // health.
  frames(1);
  EXPECT_EQ(b.BeamState(), BeamState::FadingIn);
  EXPECT_EQ(scans_, 1) << "from the very first late frame";
  EXPECT_FLOAT_EQ(taken("Near"), kBeamDamage * kFrame) << "per second of beam, the first frame too";
  // Ten frames have run since the trigger, but the first only starts the fade, so the level is
  // 0.140625 / 0.15 = 0.9375.
  frames(9);  // 9/64 s into the fade
  EXPECT_NEAR(b.beamLevel, (9.0f / 64.0f) / 0.15f, 1e-5f);
  frames(1);  // past 0.15 s
  EXPECT_EQ(b.BeamState(), BeamState::Sustaining);
  EXPECT_EQ(b.beamLevel, 1.0f);
  EXPECT_TRUE(component<BeamHitEffectController>("Glow").object().activeSelf());
  // 1 + 9 + 1 + 53 = 64 frames, one scan in each. The tolerance below allows for rounding as 64
  // small amounts come off a large health value.
  frames(53);  // held for 1 s
  EXPECT_EQ(scans_, 64);
  EXPECT_NEAR(taken("Near"), kBeamDamage, 1e-2f);

  b.StopTriggering();
  frames(1);
  EXPECT_EQ(b.BeamState(), BeamState::FadingOut);
  // As with the fade-in, the frame that enters the state does not count: 10/64 s of 0.33 s takes
  // off about 0.47 of the level.
  frames(10);
  EXPECT_NEAR(b.beamLevel, 1.0f - (10.0f / 64.0f) / 0.33f, 1e-5f);
  frames(11);  // 21/64 s: not yet past 0.33 s
  EXPECT_EQ(b.BeamState(), BeamState::FadingOut);
  frames(1);
  EXPECT_EQ(b.BeamState(), BeamState::Off);
  EXPECT_EQ(b.beamLevel, 0.0f);
  EXPECT_EQ(scans_, 64) << "no scan while fading out";
  EXPECT_FALSE(component<BeamHitEffectController>("Glow").object().activeSelf());
}

TEST_F(BeamTest, LetGoAndPressedAgainTheFadeGoesOnFromTheLevelReached) {
  BeamWeaponUnit& b = beam([](BeamWeaponUnit& u) {
    u.beamFadeInTime = 0.125f;  // eight frames
    u.beamFadeOutTime = 0.25f;  // sixteen
  });
  std::vector<float> levels;
  b.onBeamLevelSet.subscribe([&levels](float level) { levels.push_back(level); });
  b.StartTriggering();
  // Four of these five frames move the fade, so the level is 4/8 = 0.5. The five after letting go
  // take off 4/16, and the two after pressing again add 1/8.
  frames(5);
  EXPECT_FLOAT_EQ(b.beamLevel, 0.5f);
  b.StopTriggering();
  frames(5);
  EXPECT_FLOAT_EQ(b.beamLevel, 0.25f) << "a quarter second of fade-out takes off a whole level";
  b.StartTriggering();
  frames(2);
  EXPECT_FLOAT_EQ(b.beamLevel, 0.375f) << "on from 0.25, not from 0";
  EXPECT_EQ(b.BeamState(), BeamState::FadingIn);
}

TEST_F(BeamTest, APulseLastsItsDurationAtTheCurvesLevelAndRefusesAnotherMeanwhile) {
  BeamWeaponUnit& b = beam([](BeamWeaponUnit& u) { u.isPulsed = true; });
  b.StartTriggering();
  frames(2);
  EXPECT_EQ(b.BeamState(), BeamState::Off) << "a pulsed beam is not held on";
  // The pulse begins within the call itself, before a frame has run, and blocks the trigger until
  // it is over.
  b.TriggerOnce();
  EXPECT_EQ(b.BeamState(), BeamState::Pulsing);
  EXPECT_FALSE(b.CanTrigger());
  frames(48);  // 0.75 s
  EXPECT_EQ(b.BeamState(), BeamState::Pulsing);
  EXPECT_EQ(b.beamLevel, 1.0f);
  // The 49th frame ends the pulse without a scan, which keeps the count at 48.
  frames(1);
  EXPECT_EQ(b.BeamState(), BeamState::Off);
  EXPECT_EQ(b.beamLevel, 0.0f);
  EXPECT_EQ(scans_, 48);
  EXPECT_TRUE(b.CanTrigger());
}

TEST_F(BeamTest, TheLevelIsClampedAndSetsTheEffectsAlphaAndTheBeamEndsAtTheHitOrAtFullRange) {
  BeamWeaponUnit& b = beam([](BeamWeaponUnit& u) {
    u.range = 50.0f;
    for (const char* name : {"Core", "Halo"}) {
      auto& r = u.scene().createObject(name, &u.object()).addComponent<engine::Renderer>();
      r.setMaterial(engine::registerMaterial(u.scene().engine().resources(), std::string("Test/") + name));
      u.effectsRenderers.emplace_back(engine::Handle<engine::Renderer>(&r));
    }
    u.overrideEffectsColors = true;
    u.effectsColorOverride = {0.2f, 0.4f, 1.0f, 1.0f};
  });
  // A renderer without the property reads as -1 in every channel, which matches none of the
  // expected colours.
  const auto colour = [this](const char* name) {
    return component<engine::Renderer>(name).propertyBlock().colour("_Color").value_or(engine::Vec4(-1.0f));
  };
  int levelEvents = 0;
  b.onBeamLevelSet.subscribe([&levelEvents](float) { ++levelEvents; });
  // Out-of-range levels are clamped to 1 and 0, and each call still raises the event. Red, green
  // and blue keep the override's values while alpha follows the level.
  b.SetBeamLevel(2.0f);
  EXPECT_EQ(b.beamLevel, 1.0f);
  EXPECT_EQ(colour("Halo"), (engine::Vec4{0.2f, 0.4f, 1.0f, 1.0f}));
  b.SetBeamLevel(-1.0f);
  EXPECT_EQ(b.beamLevel, 0.0f);
  EXPECT_EQ(colour("Core"), (engine::Vec4{0.2f, 0.4f, 1.0f, 0.0f}));
  EXPECT_EQ(levelEvents, 2);

  // A direct scan places the line's end without the trigger being worked. The range of 50 m lies
  // beyond both hulls, so the first end point comes from the hit and the second from the range.
  const engine::LineRenderer& line = component<engine::LineRenderer>("Line");
  b.HitScan();
  ASSERT_GE(line.pointCount(), 2);
  EXPECT_NEAR(line.points()[1].z, 19.0f, 1e-3f);
  object("Near").setActive(false);
  object("Far").setActive(false);
  frames(1);
  b.HitScan();
  EXPECT_NEAR(line.points()[1].z, 50.0f, 1e-3f) << "nothing met: the full range";
  EXPECT_FALSE(component<BeamHitEffectController>("Glow").object().activeSelf());
}

TEST_F(BeamTest, HitObjectsAreMadeAtTheHitPointOnEveryScanningFrame) {
  BeamWeaponUnit& b = beam([](BeamWeaponUnit& u) {
    // The tag is set on the template and its copies carry it, which is how they are found below.
    engine::SceneObject& spark = u.scene().engine().resources().addTemplate("Test/Spark", "Spark");
    spark.setTag("Spark");
    u.hitPointSpawnObjects = {spark.handle()};
  });
  b.StartTriggering();
  // Three held frames make three scans, each leaving its own spark on the near face at 20 - 1 =
  // 19.
  frames(3);
  int sparks = 0;
  for (const engine::Handle<engine::SceneObject>& o : scene().findAllWithTag("Spark")) {
    EXPECT_NEAR(o->position().z, 19.0f, 1e-3f);
    ++sparks;
  }
  EXPECT_EQ(sparks, 3);
}

}  // namespace
}  // namespace game::zeltra
