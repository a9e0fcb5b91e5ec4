/*
 * Checks an energy shield that shows hits as spots on its surface, held in ten slots. A hit
 * arrives by a direct call, from the health pool's notifications or from a collision; its world
 * position is turned into the shield's local space and stored with a colour whose size is the
 * strength. Frame updates age and fade the spots and write them to the renderer's property block,
 * where the tests read them back. Which slot a hit gets depends on those already lit, so the order
 * of hits matters.
 */
#include "game/space/framework/damage/energy_shield_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

const engine::Vec4 kRed{1.0f, 0.0f, 0.0f, 0.0f};  // strength 1

// A shield sphere at (0, 0, 10) with its renderer, a body, a health pool and the health-coloured
// controller, which the test may set up before the scene starts.
class EnergyShieldTest : public testing::SpaceFixture {
 protected:
  // Builds the scene and returns the controller. `setUp` runs after the defaults are assigned, so
  // whatever it sets wins, and it can also clear a handle to test a missing part.
  TamrikEnergyShieldController& shield(const std::function<void(TamrikEnergyShieldController&)>& setUp = {}) {
    build([setUp](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Shield");
      o.setPosition({0.0f, 0.0f, 10.0f});
      o.addComponent<engine::Rigidbody>().setUseGravity(false);
      auto& renderer = o.addComponent<engine::Renderer>(engine::PlaceholderShape{engine::ShapeKind::Sphere});
      auto& pool = o.addComponent<Damageable>();
      auto& c = o.addComponent<TamrikEnergyShieldController>();
      c.energyShieldMeshRenderer = engine::Handle<engine::Renderer>(&renderer);
      c.damageable = engine::Handle<Damageable>(&pool);
      c.healthBasedColor = TamrikEnergyShieldController::DefaultHealthBasedColor();
      if (setUp) setUp(c);
    });
    return component<TamrikEnergyShieldController>("Shield");
  }
  // A property that was not written reads as -1 in each channel, which keeps it apart from a spot
  // that was written as black.
  engine::Vec4 property(const std::string& name) {
    return component<engine::Renderer>("Shield").propertyBlock().colour(name).value_or(engine::Vec4(-1.0f));
  }
  // Counts the lit spots. Strengths below 0.0001 count as idle, so a remainder left by fading is
  // not taken for a hit.
  static int busy(const EnergyShieldController& c) {
    int n = 0;
    for (const EffectInstance& e : c.effectInstances) n += e.Strength() >= 0.0001f ? 1 : 0;
    return n;
  }
};

TEST_F(EnergyShieldTest, AHitTakesTheFirstIdleSpotThenANearOrFaintBusyOneOrNone) {
  struct Row {
    const char* name;
    float merge;
    float threshold;
    engine::Vec3 eleventh;  // local
    int slot;               // -1: not shown
  };
  // In the first row the new hit is at least 5 m from each spot, so it is dropped. In the second
  // it is 0.2 m from spot 3 and 0.8 m from spot 4, and only spot 3 is within 0.5. In the third the
  // threshold of 2 exceeds every spot's strength of 1, so the first spot is overwritten.
  const std::vector<Row> rows = {
      {"all busy, nothing near or faint", 0.0f, 0.0f, {0, 5, 0}, -1},
      {"near spot 3", 0.5f, 0.0f, {3.2f, 0, 0}, 3},
      {"every spot faint enough: the first", 0.0f, 2.0f, {0, 5, 0}, 0},
  };
  for (const Row& row : rows) {
    EnergyShieldController& c = shield([&row](TamrikEnergyShieldController& s) {
      s.mergeEffectDistance = row.merge;
      s.overrideEffectThreshold = row.threshold;
    });
    // No frame runs between these hits, so none fades and each takes the next idle slot. Idle
    // slots go first even in the rows where merging or overriding would be allowed.
    for (int i = 0; i < 10; ++i) c.ShowEffect({static_cast<float>(i), 0.0f, 10.0f}, kRed);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(c.effectInstances[i].position.x, static_cast<float>(i)) << row.name;
    // This is a copy, taken before the eleventh hit, because the controller changes its own list
    // in place.
    const std::vector<EffectInstance> before = c.effectInstances;
    c.ShowEffect(row.eleventh + engine::Vec3(0.0f, 0.0f, 10.0f), kRed);
    for (int i = 0; i < 10; ++i) {
      const bool changed = c.effectInstances[i].position != before[i].position;
      EXPECT_EQ(changed, i == row.slot) << row.name << ", spot " << i;
    }
  }
}

TEST_F(EnergyShieldTest, WithEverySpotBusyTwoEqualHitsCloseTogetherMergeIntoOneSpotBetweenThem) {
  EnergyShieldController& c = shield([](TamrikEnergyShieldController& s) { s.mergeEffectDistance = 1.0f; });
  // Spots 10 m apart keep the others out of reach of the merge distance of 1, so just spot 0 can
  // take the next hit, 0.5 m away.
  for (int i = 0; i < 10; ++i) c.ShowEffect({10.0f * static_cast<float>(i), 0.0f, 10.0f}, kRed);
  c.ShowEffect({0.0f, 0.5f, 10.0f}, kRed);
  // Equal strengths meet halfway, 0.25 of the 0.5 m. The merged spot keeps strength 1; the two are
  // not added up.
  EXPECT_EQ(c.effectInstances[0].position, (engine::Vec3{0.0f, 0.25f, 0.0f}));
  EXPECT_FLOAT_EQ(c.effectInstances[0].Strength(), 1.0f);
  EXPECT_EQ(c.effectInstances[1].position, (engine::Vec3{10.0f, 0.0f, 0.0f}));
}

TEST_F(EnergyShieldTest, SpotsFadeOverTheFadeTimeAndReachTheMaterialWithTheirAgeAndTheRim) {
  EnergyShieldController& c = shield([](TamrikEnergyShieldController& s) { s.healthBasedRimColor = false; });
  c.ShowEffect({0.0f, 1.0f, 10.0f}, engine::Vec4(4.0f, 0.0f, 0.0f, 0.0f));
  frames(1);
  // Strength 4 at 1/64 s: the curve gives 63/64 and the colour keeps that much; the rim is
  // 0.5 x clamp(0.1 x 3.94) for the spot, then halved by each of the nine idle spots after it.
  const engine::Vec4 colour = property("_EffectColor0");
  EXPECT_FLOAT_EQ(colour.r, 4.0f * 63.0f / 64.0f);
  const engine::Vec4 position = property("_EffectPosition0");
  // The first three components are the hit in the shield's local space, world z = 10 becoming 0,
  // and the fourth is the spot's age in seconds after one frame.
  EXPECT_EQ(position, (engine::Vec4{0.0f, 1.0f, 0.0f, 1.0f / 64.0f}));
  const float rim =
      component<engine::Renderer>("Shield").propertyBlock().getFloat("_RimOpacity").value_or(-1.0f);
  EXPECT_NEAR(rim, 0.5f * 0.1f * 4.0f * std::pow(0.5f, 9.0f), 1e-6f);
  // This makes 65 frames since the hit, a little more than one second.
  frames(64);
  EXPECT_EQ(property("_EffectColor0"), engine::Vec4(0.0f)) << "gone after the fade time";
  EXPECT_EQ(busy(c), 0);
  EXPECT_EQ(property("_EffectColor9"), engine::Vec4(0.0f));
  EXPECT_EQ(property("_EffectColor10"), engine::Vec4(-1.0f)) << "the material has ten";
}

TEST_F(EnergyShieldTest, DamageLightsASpotInTheColourOfTheHealthLeftButTheKillingHitNone) {
  TamrikEnergyShieldController& c = shield();
  Damageable& pool = component<Damageable>("Shield");
  pool.Damage(50.0f, {0.0f, 0.0f, 9.0f}, {}, {});
  // Half health: halfway from (5, 1, 0) to (0, 2.5, 5), times 0.1 x 50.
  const EffectInstance& hit = c.effectInstances[0];
  // The shield's centre is at z = 10, so a hit at world z = 9 is stored as -1.
  EXPECT_EQ(hit.position, (engine::Vec3{0.0f, 0.0f, -1.0f}));
  EXPECT_NEAR(hit.color.r, 2.5f * 5.0f, 1e-4f);
  EXPECT_NEAR(hit.color.g, 1.75f * 5.0f, 1e-4f);
  EXPECT_NEAR(hit.color.b, 2.5f * 5.0f, 1e-4f);
  EXPECT_NEAR(hit.color.a, 5.0f, 1e-4f);
  frames(1);
  // The rim takes the health colour itself, without the factor of 5 that the damage gave the spot.
  EXPECT_EQ(property("_RimColor"), (engine::Vec4{2.5f, 1.75f, 2.5f, 1.0f}));

  pool.Heal(10.0f, {0.0f, 1.0f, 10.0f}, {}, {});
  EXPECT_EQ(busy(c), 2);
  // With the override on and the strength no longer tied to the amount, a heal of a single point
  // shows the override colour unscaled.
  c.overrideHealEffectColor = true;
  c.healBasedEffectStrength = false;
  pool.Heal(1.0f, {0.0f, -1.0f, 10.0f}, {}, {});
  EXPECT_EQ(c.effectInstances[2].color, c.healEffectColorOverride);

  // The pool stands at 50 + 10 + 1 = 61, so 100 points destroy it, and the three spots lit so far
  // remain the only ones.
  pool.Damage(100.0f, {5.0f, 0.0f, 10.0f}, {}, {});
  EXPECT_TRUE(pool.Destroyed());
  EXPECT_EQ(busy(c), 3) << "the blow that destroys shows nothing";
}

TEST_F(EnergyShieldTest, WithoutARendererHitsAndUpdatesAreIgnoredAndCollisionsWithoutABodyAreWarnedOf) {
  // The object keeps its renderer component and just the controller's handle to it is cleared, so
  // the property block can still be checked for stray writes.
  EnergyShieldController& c =
      shield([](TamrikEnergyShieldController& s) { s.energyShieldMeshRenderer = {}; });
  c.ShowEffect({0.0f, 0.0f, 10.0f}, kRed);
  frames(1);
  EXPECT_EQ(busy(c), 0);
  EXPECT_TRUE(component<engine::Renderer>("Shield").propertyBlock().empty());

  logLines_.clear();
  build([](engine::Scene& s) { s.createObject("Bare").addComponent<EnergyShieldController>(); });
  EXPECT_EQ(
      logCount("The energy shield on Bare shows collisions only with a physics body on its own object."), 1);
}

TEST_F(EnergyShieldTest, ACollisionLightsASpotPerContactByImpactSpeed) {
  EnergyShieldController& c = shield([](TamrikEnergyShieldController& s) {
    s.detectCollisions = true;
    s.mergeEffectDistance = 0.0f;
  });
  engine::Collision hit;
  // 20 m/s at 0.1 per m/s gives a strength of 2 for each contact, and the speed is not divided
  // between the two contacts.
  hit.relativeVelocity = {0.0f, 0.0f, 20.0f};
  hit.contacts = {{{1.0f, 0.0f, 10.0f}}, {{-1.0f, 0.0f, 10.0f}}};
  c.onContactEnter(hit);
  EXPECT_EQ(busy(c), 2);
  EXPECT_EQ(c.effectInstances[1].color, engine::Vec4(2.0f)) << "0.1 per m/s, white";
  EXPECT_EQ(logCount("RGBA(2.000, 2.000, 2.000, 2.000)"), 2);
}

}  // namespace
}  // namespace game::zeltra
