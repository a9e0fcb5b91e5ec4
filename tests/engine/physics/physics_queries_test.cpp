#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

// Along +z from the origin: a trigger at 3, a wall at 6 on the ignore-raycast layer, a wall at 9 and a
// wall at 12.
class PhysicsQueriesTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    load("Queries", [](Scene& s) {
      box(s, "Trigger", {0, 0, 3}, Vec3(2.0f)).getComponent<BoxCollider>()->setTrigger(true);
      box(s, "Hidden", {0, 0, 6}, Vec3(2.0f), kIgnoreRaycastLayer);
      box(s, "Near", {0, 0, 9}, Vec3(2.0f), 5);
      box(s, "Far", {0, 0, 12}, Vec3(2.0f));
    });
  }
  const Ray ahead_{Vec3(0.0f), kForward};
};

TEST_F(PhysicsQueriesTest, RayHitsTheNearestColliderTriggersIncludedButNotTheIgnoreRaycastLayer) {
  const auto hit = world_.raycast(ahead_);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object()->name(), "Trigger");
  EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 2.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(hit->rigidbody);

  const auto all = world_.raycastAll(ahead_);
  EXPECT_EQ(namesOf(all), (std::vector<std::string>{"Trigger", "Near", "Far"}));
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

TEST_F(PhysicsQueriesTest, MaskTriggerRuleAndDistanceChooseWhatRaysSee) {
  struct Row {
    const char* label;
    float maxDistance;
    LayerMask mask;
    TriggerHits triggers;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {"triggers ignored", kUnlimited, kDefaultQueryLayers, TriggerHits::Ignore, {"Near", "Far"}},
      {"every layer", kUnlimited, kAllLayers, TriggerHits::Hit, {"Trigger", "Hidden", "Near", "Far"}},
      {"only layer 5", kUnlimited, layerBit(5), TriggerHits::Default, {"Near"}},
      {"short ray", 8.5f, kDefaultQueryLayers, TriggerHits::Default, {"Trigger", "Near"}},
      {"too short", 1.5f, kAllLayers, TriggerHits::Default, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(
        namesOf(world_.raycastAll(ahead_, row.maxDistance, {.mask = row.mask, .triggers = row.triggers})),
        row.expected);
    const auto closest =
        world_.raycast(ahead_, row.maxDistance, {.mask = row.mask, .triggers = row.triggers});
    ASSERT_EQ(closest.has_value(), !row.expected.empty());
    if (closest) {
      EXPECT_EQ(closest->object()->name(), row.expected.front());
    }
  }
  world_.queriesHitTriggers = false;
  EXPECT_EQ(world_.raycast(ahead_)->object()->name(), "Near");
}

TEST_F(PhysicsQueriesTest, SphereAndCapsuleCastsStopWhereTheShapeTouchesAWall) {
  const auto sphere =
      world_.sphereCast(Vec3(0.0f), 0.5f, kForward, kUnlimited, {.triggers = TriggerHits::Ignore});
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->object()->name(), "Near");
  EXPECT_NEAR(sphere->distance, 7.5f, 1e-2f);
  EXPECT_NEAR(sphere->normal.z, -1.0f, 1e-2f);

  // Offset sideways past the walls' edge by less than the radius, the sphere still grazes them.
  const auto grazing = world_.sphereCastAll(Vec3(1.3f, 0, 0), 0.5f, kForward);
  EXPECT_EQ(namesOf(grazing), (std::vector<std::string>{"Trigger", "Near", "Far"}));
  EXPECT_TRUE(world_.sphereCastAll(Vec3(1.6f, 0, 0), 0.5f, kForward).empty());

  const auto capsule = world_.capsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, kForward, 10.0f,
                                          {.mask = kAllLayers, .triggers = TriggerHits::Ignore});
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->object()->name(), "Hidden");
  EXPECT_NEAR(capsule->distance, 4.75f, 1e-2f);
  EXPECT_EQ(namesOf(world_.capsuleCastAll({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, kForward)),
            (std::vector<std::string>{"Trigger", "Near", "Far"}));
}

TEST_F(PhysicsQueriesTest, OverlapAndCheckSphereFindWhatTheyTouch) {
  struct Row {
    Vec3 center;
    float radius;
    TriggerHits triggers;
    std::size_t count;
  };
  const std::vector<Row> rows = {
      {{0, 0, 0}, 1.0f, TriggerHits::Default, 0},     // in the open
      {{0, 0, 1.5f}, 1.0f, TriggerHits::Default, 1},  // reaches into the trigger
      {{0, 0, 1.5f}, 1.0f, TriggerHits::Ignore, 0},   // ... which is not asked for
      {{0, 0, 4.5f}, 1.0f, TriggerHits::Default, 2},  // between the trigger and the hidden wall
      {{0, 0, 9}, 0.1f, TriggerHits::Default, 1},     // deep inside a wall
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.center.z);
    EXPECT_EQ(world_.overlapSphere(row.center, row.radius, kAllLayers, row.triggers).size(), row.count);
    EXPECT_EQ(world_.checkSphere(row.center, row.radius, kAllLayers, row.triggers), row.count > 0);
  }
  EXPECT_TRUE(world_.overlapSphere({0, 0, 4.5f}, 1.0f, kDefaultQueryLayers).size() == 1);
  EXPECT_TRUE(world_.checkCapsule({0, 0, 7.5f}, {0, 0, 8.5f}, 0.6f));
  EXPECT_FALSE(world_.checkCapsule({0, 3, 0}, {0, 4, 0}, 0.5f));
}

// What a query ignores is left out before Bullet computes any contact; everything else is hit as it was,
// at the same distances, for every kind of query, also when it starts inside what it ignores.
TEST_F(PhysicsQueriesTest, IgnoredCollidersAndBodiesAreLeftOutAndTheRestIsHitAsBefore) {
  Scene& s = *engine_.activeScene();
  // Around the origin: a body of a sphere and a child box on layer 5 ahead of it, and a collider of its
  // own overlapping both, as a mover's capsule would.
  SceneObject& body = s.createObject("Body");
  body.addComponent<SphereCollider>(1.0f);
  Rigidbody& rigid = body.addComponent<Rigidbody>();
  rigid.setKinematic(true);
  SceneObject& part = s.createObject("Part", &body);
  part.setLocalPosition({0, 0, 1.5f});
  part.setLayer(5);
  part.addComponent<BoxCollider>(Vec3(0.5f));
  const Collider& shell = *box(s, "Shell", {0, 0, 0.6f}, Vec3(1.0f)).getComponent<BoxCollider>();
  world_.syncTransforms();

  using Query = std::function<std::vector<RaycastHit>(const QueryFilter&)>;
  const std::vector<std::pair<const char*, Query>> queries = {
      {"ray",
       [&](const QueryFilter& filter) {
         return world_.raycastAll(Ray{{0, 0, -0.2f}, kForward}, kUnlimited, filter);
       }},
      {"sphere",
       [&](const QueryFilter& filter) {
         return world_.sphereCastAll(Vec3(0.0f), 0.5f, kForward, kUnlimited, filter);
       }},
      {"capsule",
       [&](const QueryFilter& filter) {
         return world_.capsuleCastAll({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, kForward, kUnlimited, filter);
       }},
  };
  struct Ignoring {
    const char* label;
    QueryFilter ignore;  // only what it ignores: the mask and the trigger rule come from the loop
    std::vector<std::string> leftOut;
  };
  const std::vector<Ignoring> ignorings = {
      {"the collider", {.ignoredCollider = &shell}, {"Shell"}},
      {"the body", {.ignoredBody = &rigid}, {"Body", "Part"}},
      {"both", {.ignoredCollider = &shell, .ignoredBody = &rigid}, {"Shell", "Body", "Part"}},
      {"the body's object", {.ignoredObject = &body}, {"Body", "Part"}},
      {"an object of no body", {.ignoredObject = &shell.object()}, {"Shell"}},
  };
  auto without = [](std::vector<RaycastHit> hits, const std::vector<std::string>& names) {
    std::erase_if(hits, [&](const RaycastHit& h) {
      return std::find(names.begin(), names.end(), h.object()->name()) != names.end();
    });
    return hits;
  };
  for (const auto& [kind, query] : queries) {
    for (const LayerMask mask : {kDefaultQueryLayers, layerBit(5)}) {
      const std::vector<RaycastHit> all = query({.mask = mask, .triggers = TriggerHits::Ignore});
      EXPECT_EQ(namesOf(all).back(), mask == layerBit(5) ? "Near" : "Far") << kind;
      for (const Ignoring& row : ignorings) {
        SCOPED_TRACE(std::string(kind) + ", ignoring " + row.label +
                     (mask == layerBit(5) ? ", layer 5" : ""));
        QueryFilter filter = row.ignore;
        filter.mask = mask;
        filter.triggers = TriggerHits::Ignore;
        const std::vector<RaycastHit> kept = query(filter);
        const std::vector<RaycastHit> expected = without(all, row.leftOut);
        ASSERT_EQ(namesOf(kept), namesOf(expected));
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_FLOAT_EQ(kept[i].distance, expected[i].distance);
      }
    }
  }
  // Without the ignore, what is left out is there to be hit: the sweeps start inside the body and the
  // shell, the ray inside the body only (a ray meets only the surfaces it enters).
  auto sortedNames = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names = namesOf(hits);
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> swept{"Body", "Far", "Near", "Part", "Shell"};
  EXPECT_EQ(sortedNames(queries[0].second({.triggers = TriggerHits::Ignore})),
            (std::vector<std::string>{"Far", "Near", "Part", "Shell"}));
  EXPECT_EQ(sortedNames(queries[1].second({.triggers = TriggerHits::Ignore})), swept);
  EXPECT_EQ(sortedNames(queries[2].second({.triggers = TriggerHits::Ignore})), swept);
}

// The nearest-hit ray skips what it could only meet beyond its nearest hit so far; it must still give
// exactly the first of all hits, for rays from outside, from inside a shape, along an axis or slanted.
TEST_F(PhysicsQueriesTest, TheNearestHitIsTheFirstOfAllHitsWhateverTheRay) {
  Scene& s = *engine_.activeScene();
  constexpr int kRow = 6;
  for (int i = 0; i < kRow * kRow * kRow; ++i) {
    const Vec3 at = Vec3(i % kRow, (i / kRow) % kRow, i / (kRow * kRow)) * 2.5f + Vec3(20.0f, 0.0f, 0.0f);
    SceneObject& o = s.createObject("Block" + std::to_string(i));
    o.setPosition(at);
    o.setEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 90), 0.0f});
    if (i % 3 == 0) {
      o.addComponent<SphereCollider>(0.6f + 0.1f * static_cast<float>(i % 4));
    } else {
      o.addComponent<BoxCollider>(Vec3(1.0f + 0.2f * static_cast<float>(i % 5)));
    }
  }
  world_.syncTransforms();
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    const float a = static_cast<float>(i) * 0.37f;
    const Vec3 from = i % 4 == 0 ? Vec3(26.0f, 6.0f, 6.0f)  // inside the block's middle
                                 : Vec3(10.0f + std::sin(a) * 4.0f, 6.0f + std::cos(a * 1.3f) * 8.0f, -6.0f);
    Vec3 toward =
        Vec3(26.0f, 6.0f, 6.0f) + Vec3(std::sin(a * 2.1f), std::cos(a * 0.7f), std::sin(a * 1.7f)) * 9.0f;
    if (i % 5 == 1) toward = from + Vec3(1.0f, 0.0f, 0.0f);  // along an axis
    if (i % 5 == 2) toward = from + Vec3(0.0f, 0.0f, 1.0f);
    const Ray ray{from, toward - from};
    const std::vector<RaycastHit> all =
        world_.raycastAll(ray, kUnlimited, {.mask = kAllLayers, .triggers = TriggerHits::Hit});
    const std::optional<RaycastHit> nearest =
        world_.raycast(ray, kUnlimited, {.mask = kAllLayers, .triggers = TriggerHits::Hit});
    ASSERT_EQ(nearest.has_value(), !all.empty()) << i;
    if (!nearest) continue;
    ++compared;
    EXPECT_EQ(nearest->object(), all.front().object()) << i;
    EXPECT_FLOAT_EQ(nearest->distance, all.front().distance) << i;
  }
  EXPECT_GT(compared, 150) << "most rays meet something";
}

// checkSphere and checkCapsule answer what the full contact test of overlapSphere and overlapCapsule
// answers, however they get there: bodies whose colliders stand on different layers, triggers, turned
// boxes, probes from a touch to far beyond everything, a layer written since the last sync, and one
// layer crowded enough that the broadphase is walked instead of the layer's own list.
TEST_F(PhysicsQueriesTest, CheckingATouchAnswersWhatTheFullContactTestFinds) {
  Scene& s = *engine_.activeScene();
  for (int i = 0; i < 12; ++i) {
    SceneObject& ship = s.createObject("Ship" + std::to_string(i));
    ship.setPosition(
        {static_cast<float>(i % 4) * 5.0f - 8.0f, 4.0f, static_cast<float>(i / 4) * 5.0f + 20.0f});
    ship.setEulerAngles({static_cast<float>(i * 23 % 90), static_cast<float>(i * 41 % 90), 0.0f});
    ship.setLayer(6);
    ship.addComponent<BoxCollider>(Vec3(1.5f, 0.6f, 2.5f));
    ship.addComponent<Rigidbody>().setKinematic(true);
    SceneObject& wing = s.createObject("Wing" + std::to_string(i), &ship);
    wing.setLocalPosition({1.5f, 0.0f, 0.0f});
    wing.setLayer(i % 3 == 0 ? 7 : 6);
    wing.addComponent<SphereCollider>(0.8f);
    SceneObject& sensor = s.createObject("Sensor" + std::to_string(i), &ship);
    sensor.setLayer(7);
    sensor.addComponent<SphereCollider>(2.0f).setTrigger(true);
  }
  for (int i = 0; i < 90; ++i) {
    box(s, "Crate" + std::to_string(i),
        {static_cast<float>(i % 10) * 2.0f - 10.0f, -2.0f, static_cast<float>(i / 10) * 2.0f + 16.0f},
        Vec3(0.9f), 8);
  }
  world_.syncTransforms();
  // The index is made by the first query; a layer changed after it, and after the sync, is read as it is
  // now.
  EXPECT_TRUE(world_.checkSphere(s.findObject("Wing1")->position(), 0.1f, layerBit(6), TriggerHits::Ignore));
  s.findObject("Wing1")->setLayer(7);

  const std::vector<LayerMask> masks = {layerBit(6), layerBit(7), layerBit(6) | layerBit(7), layerBit(8),
                                        kAllLayers};
  int touched = 0, missed = 0;
  for (int i = 0; i < 240; ++i) {
    const float a = static_cast<float>(i) * 0.61f;
    const Vec3 center(std::sin(a) * 12.0f, 3.0f + std::cos(a * 1.7f) * 4.0f,
                      24.0f + std::sin(a * 0.9f) * 10.0f);
    const float radius = i % 17 == 0 ? 200.0f : 0.2f + static_cast<float>(i % 7) * 0.6f;
    const LayerMask mask = masks[static_cast<std::size_t>(i) % masks.size()];
    const TriggerHits triggers = i % 2 == 0 ? TriggerHits::Hit : TriggerHits::Ignore;
    const bool expected = !world_.overlapSphere(center, radius, mask, triggers).empty();
    EXPECT_EQ(world_.checkSphere(center, radius, mask, triggers), expected) << "sphere " << i;
    const Vec3 other = center + Vec3(std::cos(a), 0.5f, std::sin(a * 1.3f)) * 3.0f;
    EXPECT_EQ(world_.checkCapsule(center, other, radius, mask, triggers),
              !world_.overlapCapsule(center, other, radius, mask, triggers).empty())
        << "capsule " << i;
    (expected ? touched : missed) += 1;
  }
  EXPECT_GT(touched, 40);
  EXPECT_GT(missed, 40);
  // Wing1 counts on layer 7 at once, and on layer 6 no more.
  const Vec3 wing1 = s.findObject("Wing1")->position();
  EXPECT_TRUE(world_.checkSphere(wing1, 0.1f, layerBit(7), TriggerHits::Ignore));
  EXPECT_FALSE(world_.checkSphere(wing1, 0.1f, layerBit(6), TriggerHits::Ignore));
}

// A long slanted sweep's box holds most of a field of balls, few of which its path comes near: it hits
// exactly those the swept sphere reaches, at the distance geometry gives, and none of the others.
TEST_F(PhysicsQueriesTest, ASlantedSweepHitsExactlyTheBallsItsPathReaches) {
  Scene& s = *engine_.activeScene();
  constexpr int kSide = 9;
  constexpr float kBall = 0.5f;
  std::vector<Vec3> centres;
  for (int i = 0; i < kSide * kSide * kSide; ++i) {
    const Vec3 at =
        Vec3(i % kSide, (i / kSide) % kSide, i / (kSide * kSide)) * 3.0f + Vec3(40.0f, 0.0f, 0.0f);
    SceneObject& o = s.createObject("Ball" + std::to_string(i));
    o.setPosition(at);
    o.addComponent<SphereCollider>(kBall);
    centres.push_back(at);
  }
  world_.syncTransforms();
  for (const float radius : {0.3f, 1.2f}) {
    for (int k = 0; k < 6; ++k) {
      const Vec3 from(38.0f, -1.0f + static_cast<float>(k), -2.0f);
      const Vec3 to = Vec3(66.0f, 25.0f - static_cast<float>(k) * 3.0f, 26.0f);
      const Vec3 direction = glm::normalize(to - from);
      const float length = glm::distance(from, to);
      std::vector<std::string> expected;
      for (std::size_t i = 0; i < centres.size(); ++i) {
        const float along = glm::clamp(glm::dot(centres[i] - from, direction), 0.0f, length);
        // Leave out what only grazes, where rounding decides.
        const float apart = glm::distance(centres[i], from + direction * along) - (radius + kBall);
        ASSERT_GT(std::abs(apart), 1e-3f) << "a ball on the edge of reach";
        if (apart < 0.0f) expected.push_back("Ball" + std::to_string(i));
      }
      SCOPED_TRACE(std::to_string(radius) + " " + std::to_string(k));
      const std::vector<RaycastHit> hits =
          world_.sphereCastAll(from, radius, direction, length, {.mask = kAllLayers});
      std::vector<std::string> found = namesOf(hits);
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(found, expected);
      for (const RaycastHit& hit : hits) {
        const Vec3 c = hit.object()->position();
        // Where the sphere first touches the ball along the path (Bullet stops a hair short of it).
        const float along = glm::dot(c - from, direction);
        const float side2 = glm::dot(c - from, c - from) - along * along;
        const float reach = radius + kBall;
        EXPECT_NEAR(hit.distance, std::max(0.0f, along - std::sqrt(std::max(0.0f, reach * reach - side2))),
                    1e-2f);
      }
    }
  }
}

// Rounds in flight are bodies with no collider: they touch nothing and no query finds them, so the
// broadphase does not hold them. Rays and sweeps through a stream of them along the walls see the walls
// alone, as they did before the rounds came; the rounds fly on; one that is given a collider is found
// from then on, and is not once its collider goes again.
TEST_F(PhysicsQueriesTest, RaysAndSweepsThroughRoundsInFlightFindWhatTheyFoundBefore) {
  const auto seen = [this] {
    return std::make_pair(namesOf(world_.raycastAll(ahead_)),
                          namesOf(world_.sphereCastAll(Vec3(0.0f), 0.4f, kForward, 100.0f)));
  };
  const auto before = seen();
  Scene& s = *engine_.activeScene();
  std::vector<SceneObject*> rounds;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = s.createObject("Round" + std::to_string(i));
    o.setPosition({0.1f * static_cast<float>(i % 3), 0.0f, 0.5f * static_cast<float>(i)});
    auto& body = o.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setMass(0.05f);
    body.setVelocity({0.0f, 0.0f, 8.0f});
    rounds.push_back(&o);
  }
  for (int frame = 0; frame < 8; ++frame) {
    frames(1, kStepFrame);
    EXPECT_EQ(seen(), before) << "frame " << frame;
  }
  EXPECT_GT(rounds.front()->position().z, 1.5f) << "the rounds fly on";
  SceneObject& struck = *rounds.front();
  struck.setPosition({0.0f, 0.0f, 1.0f});
  struck.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
  auto& hull = struck.addComponent<SphereCollider>(0.25f);
  frames(1, kStepFrame);
  const auto hit = world_.raycast(ahead_);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object(), &struck);
  EXPECT_EQ(namesOf(world_.sphereCastAll(Vec3(0.0f), 0.4f, kForward, 100.0f)).front(), "Round0");
  s.destroy(hull);
  frames(1, kStepFrame);
  EXPECT_EQ(seen(), before);
}

TEST_F(PhysicsQueriesTest, ZeroDirectionsAndMovedCollidersAreSafe) {
  EXPECT_FALSE(world_.raycast(Ray{Vec3(0.0f), Vec3(0.0f)}));
  EXPECT_TRUE(world_.sphereCastAll(Vec3(0.0f), 0.5f, Vec3(0.0f)).empty());
  // A moved collider is found where it now is once the transforms are synced (a step does it too).
  engine_.activeScene()->findObject("Trigger")->setPosition({0, 0, -3});
  world_.syncTransforms();
  EXPECT_EQ(world_.raycast(ahead_)->object()->name(), "Near");
  EXPECT_EQ(world_.raycast(Ray{Vec3(0.0f), -kForward})->object()->name(), "Trigger");
}

// A frame with no physics step sweeps the same sphere past parts of a body that stand where they stood,
// and each part's search is kept by all it reads: the same sweep again finds the same hit to the bit,
// and the hit follows when the body moves or turns, when a part is resized, or moves on the body.
class KeptPartSearchTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    load("KeptPartSearches", [](Scene& s) {
      SceneObject& hull = s.createObject("Hull");
      hull.setPosition({0, 0, 20});
      hull.addComponent<Rigidbody>().setKinematic(true);
      for (const auto& [name, at] : {std::pair{"Bow", Vec3(0.0f)}, std::pair{"Wing", Vec3(3, 0, 0)}}) {
        SceneObject& part = s.createObject(name);
        part.setParent(&hull, false);
        part.setLocalPosition(at);
        part.addComponent<BoxCollider>(Vec3(2.0f));
      }
    });
  }
  std::vector<RaycastHit> sweep() const { return world_.sphereCastAll(Vec3(0.0f), 0.5f, kForward, 100.0f); }
  static bool sameHit(const RaycastHit& a, const RaycastHit& b) {
    return a.object() == b.object() && std::memcmp(&a.point, &b.point, sizeof a.point) == 0 &&
           std::memcmp(&a.normal, &b.normal, sizeof a.normal) == 0 &&
           std::memcmp(&a.distance, &b.distance, sizeof a.distance) == 0;
  }
};

TEST_F(KeptPartSearchTest, TheSameSweepFindsTheSameHitAndTheHitFollowsThePart) {
  Scene& s = *engine_.activeScene();
  SceneObject& hull = *s.findObject("Hull");
  SceneObject& bow = *s.findObject("Bow");
  const auto nearest = [this](float expected) {
    const std::vector<RaycastHit> hits = sweep();
    EXPECT_EQ(namesOf(hits), std::vector<std::string>{"Bow"});
    if (hits.empty()) return;
    // Bullet stops a hair short of the surface.
    EXPECT_NEAR(hits.front().distance, expected, 1e-2f);
    const std::vector<RaycastHit> again = sweep();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(sameHit(hits.front(), again.front()));
  };
  nearest(18.5f);
  hull.setPosition({0, 0, 25});
  world_.syncTransforms();
  nearest(23.5f);
  bow.getComponent<BoxCollider>()->setSize(Vec3(4.0f));
  world_.syncTransforms();
  nearest(22.5f);
  bow.setLocalPosition({0, 0, -2});
  world_.syncTransforms();
  nearest(20.5f);
  hull.setRotation(glm::angleAxis(glm::pi<float>(), kUp));
  world_.syncTransforms();
  nearest(24.5f);
}

}  // namespace
}  // namespace engine
