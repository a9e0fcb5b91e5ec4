/*
 * Fills a field with copies around a spawner and checks which grid points are kept, where they end
 * up and how large they are. field() builds the scene, lets the test set up the spawner, runs one
 * frame so that its start step makes the copies, and returns the children of the "Field" object.
 * Settings must therefore be made in the configure callback, as the copies already exist when
 * field() returns. Values that a test leaves alone are the spawner's defaults.
 */
#include "game/space/framework/spawning/mass_object_spawner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/resources.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// Away from the origin, so a mix-up between world positions and offsets from the spawner shows in
// the distance checks.
constexpr Vec3 kCentre{100.0f, -50.0f, 200.0f};

class MassObjectSpawnerTest : public testing::SpaceFixture {
 protected:
  // The spawner at kCentre, set up by `configure` (blockers included) before its start step.
  std::vector<engine::SceneObject*> field(
      const std::function<void(engine::Scene&, MassObjectSpawner&)>& configure) {
    engine::SceneObject& rock = engine_.resources().addTemplate("Tests/Scenery/Rock", "Rock");
    build([&](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Field");
      o.setPosition(kCentre);
      auto& spawner = o.addComponent<MassObjectSpawner>();
      spawner.objectTemplate = rock.handle();
      configure(s, spawner);
    });
    frames(1);
    // The pointers lead into the loaded scene, so use them before the next field() call, which
    // loads another.
    std::vector<engine::SceneObject*> copies;
    for (const auto& child : object("Field").children()) copies.push_back(child.get());
    return copies;
  }
  template <class Blocker>
  static Blocker& blocker(engine::Scene& s, MassObjectSpawner& spawner, Vec3 at, const std::string& name) {
    // Made without a parent: field() takes each child of "Field" for a copy, and a blocker placed
    // there would be counted as one.
    engine::SceneObject& o = s.createObject(name);
    o.setPosition(at);
    auto& b = o.addComponent<Blocker>();
    spawner.spawnBlockers.push_back(engine::Handle<MassObjectSpawnBlocker>(&b));
    return b;
  }
};

TEST_F(MassObjectSpawnerTest, TheDefaultGridKeepsOnlyThePointsWithinTheCutOffScaledByDistance) {
  const auto copies = field([](engine::Scene&, MassObjectSpawner&) {});
  ASSERT_GT(copies.size(), 0u);
  EXPECT_LT(copies.size(), 800u);
  for (const engine::SceneObject* c : copies) {
    const float d = glm::distance(c->position(), kCentre);
    EXPECT_LE(d, 1000.0f + 1e-2f);
    const float scale = c->localScale().x;
    // s in [1, 3] times between 1 (at the cut-off) and 2 (at the centre).
    EXPECT_GE(scale, 1.0f - 1e-4f);
    // The factor falls evenly with distance: 2 at the centre, 1.5 at 500 and 1 at 1000. The
    // largest scale is therefore 6, 4.5 and 3 at those distances.
    EXPECT_LE(scale, 3.0f * (2.0f - d / 1000.0f) + 1e-3f);
    for (float angle : {c->localEulerAngles().x, c->localEulerAngles().y, c->localEulerAngles().z})
      EXPECT_TRUE(std::isfinite(angle));
  }
}

TEST_F(MassObjectSpawnerTest, TheSameSeedLaysTheSameField) {
  std::vector<Vec3> first;
  for (int run = 0; run < 2; ++run) {
    // Seeded again before each run, since both draw from the engine's one generator and the second
    // would otherwise carry on where the first stopped.
    engine_.random().seed(99);
    const auto copies = field([](engine::Scene&, MassObjectSpawner& m) { m.numX = m.numZ = 6; });
    std::vector<Vec3> at;
    for (const engine::SceneObject* c : copies) at.push_back(c->position());
    if (run == 0)
      first = at;
    else
      EXPECT_EQ(at, first);
  }
}

TEST_F(MassObjectSpawnerTest, BlockersKeepTheirVolumesClearFacesIncluded) {
  // The box reaches 100 to each side, so along x it spans 350 to 550 from the centre and stays
  // clear of the sphere's radius of 300. Each blocker is thus tested on its own ground.
  const Vec3 boxAt = kCentre + Vec3(450.0f, 0.0f, 0.0f);
  const auto copies = field([&](engine::Scene& s, MassObjectSpawner& m) {
    m.spacingX = m.spacingZ = 50.0f;  // a dense field, so both volumes would be crowded without blockers
    m.numY = 1;
    blocker<MassObjectSpawnBlocker>(s, m, kCentre, "Sphere");
    blocker<BoxSpawnBlocker>(s, m, boxAt, "Blocker");
  });
  ASSERT_GT(copies.size(), 0u);
  for (const engine::SceneObject* c : copies) {
    EXPECT_GE(glm::distance(c->position(), kCentre), 300.0f);
    const Vec3 d = glm::abs(c->position() - boxAt);
    EXPECT_FALSE(d.x <= 100.0f && d.y <= 100.0f && d.z <= 100.0f) << "inside the box";
  }
  const auto& box = component<BoxSpawnBlocker>("Blocker");
  // Exactly 100 on all three axes still counts as blocked, while 0.01 more on a single axis is
  // free.
  EXPECT_TRUE(box.IsBlocked(boxAt + Vec3(100.0f, -100.0f, 100.0f))) << "a corner";
  EXPECT_FALSE(box.IsBlocked(boxAt + Vec3(100.01f, 0.0f, 0.0f)));
}

// One distance on each side of the limit: the cut-off of 1000 plus the margin of 50 gives 1050, so
// 1030 is kept and 1060 is not.
struct MarginCase {
  const char* name;
  float distance;  // of the two points from the centre, with no jitter
  bool kept;
};

TEST_F(MassObjectSpawnerTest, PointsJustBeyondTheCutOffArePulledOntoItWithinTheMargin) {
  const MarginCase cases[] = {{"1030 is pulled in", 1030.0f, true}, {"1060 is dropped", 1060.0f, false}};
  for (const MarginCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto copies = field([&](engine::Scene&, MassObjectSpawner& m) {
      m.numX = 2;
      m.numY = m.numZ = 1;
      // Two points lie half a spacing to either side of the centre, so a spacing of 2060 puts each
      // at 1030.
      m.spacingX = 2.0f * c.distance;
      // Equal minimum and maximum leave nothing to chance, here and for the scale below, so the
      // results can be checked as exact numbers.
      m.minRandomOffset = m.maxRandomOffset = 0.0f;
      m.minRandomScale = m.maxRandomScale = 1.5f;
      m.maxDistMargin = 50.0f;
    });
    // The two points are equally far out, so they are kept or dropped together.
    ASSERT_EQ(copies.size(), c.kept ? 2u : 0u);
    for (const engine::SceneObject* copy : copies) {
      EXPECT_NEAR(glm::distance(copy->position(), kCentre), 1000.0f, 1e-2f);
      EXPECT_FLOAT_EQ(copy->localScale().x, 1.5f) << "the curve read past its end holds its last value";
    }
  }
}

TEST_F(MassObjectSpawnerTest, ACellAtTheCentreIsTwiceItsRandomScaleAndAZeroCountMakesNothing) {
  auto one = field([](engine::Scene&, MassObjectSpawner& m) {
    m.numX = m.numY = m.numZ = 1;
    m.minRandomOffset = m.maxRandomOffset = 0.0f;
    m.minRandomScale = m.maxRandomScale = 1.5f;
  });
  ASSERT_EQ(one.size(), 1u);
  // At distance 0 the factor is 2, and 1.5 x 2 gives 3.
  EXPECT_FLOAT_EQ(one[0]->localScale().x, 3.0f);
  // A zero count on one axis empties the whole grid, with the other two left at their defaults.
  EXPECT_TRUE(field([](engine::Scene&, MassObjectSpawner& m) { m.numY = 0; }).empty());
}

}  // namespace
}  // namespace game::zeltra
