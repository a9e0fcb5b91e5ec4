/*
 * Checks how many crates a spawner drops in a given number of frames, and where and how they are
 * turned. Each test builds a scene with a chosen number of templates, points and drops, steps it
 * and counts the "Crate" roots. The remaining amount is compared too, since it must fall only when
 * a crate is really made.
 */
#include "game/player/weapons/simple_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/resources.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class SimpleSpawnerTest : public engine::testing::EngineFixture {
 protected:
  // A spawner turned a quarter about y, with `templates` crate templates and `points` points.
  SimpleSpawner& build(int templates, int points, int amount, float firstWait) {
    SimpleSpawner* made = nullptr;
    load("Yard", [&](engine::Scene& scene) {
      engine::SceneObject& spawner = scene.createObject("Spawner");
      spawner.setEulerAngles({0.0f, 90.0f, 0.0f});
      auto& s = spawner.addComponent<SimpleSpawner>();
      for (int i = 0; i < templates; ++i) {
        // The resource paths differ but the name is the same, so crates() finds a crate whichever
        // template it came from.
        s.ObjectToSpawn.push_back(
            scene.engine().resources().addTemplate("Tests/Crate" + std::to_string(i), "Crate").handle());
      }
      for (int i = 0; i < points; ++i) {
        engine::SceneObject& point = scene.createObject("Point");
        point.setPosition({static_cast<float>(i) * 10.0f, 0.0f, 5.0f});
        s.SpawnPositions.push_back(point.handle());
      }
      s.amount = amount;
      // Equal bounds fix the random wait between drops at 0.25 s; timeBetween holds the wait
      // before the first one.
      s.minStartTime = 0.25f;
      s.maxStartTime = 0.25f;
      s.timeBetween = firstWait;
      made = &s;
    });
    return *made;
  }
  std::vector<engine::SceneObject*> crates() {
    std::vector<engine::SceneObject*> found;
    for (const auto& root : engine_.activeScene()->roots()) {
      if (root->name() == "Crate") found.push_back(root.get());
    }
    return found;
  }
};

TEST_F(SimpleSpawnerTest, DropsUntilTheAmountIsOut) {
  struct Row {
    int templates, points, amount;
    float firstWait;
    int framesRun;
    int expectCrates;
    int expectAmount;
  };
  // 1/64 s frames, a quarter second between drops: the frame that finds the wait at or below 0 drops.
  for (const Row row :
       {Row{2, 3, 3, 0.0f, 1, 1, 2}, Row{2, 3, 3, 0.0f, 17, 1, 2}, Row{2, 3, 3, 0.0f, 18, 2, 1},
        Row{2, 3, 3, 0.0f, 200, 3, 0}, Row{1, 1, 2, 1.0f / 16.0f, 4, 0, 2},
        Row{1, 1, 2, 1.0f / 16.0f, 5, 1, 1}, Row{0, 3, 2, 0.0f, 200, 0, 0}, Row{2, 0, 2, 0.0f, 200, 0, 0}}) {
    // A wait of 0 drops in frame 1 and sets 0.25 s. Frames 2 to 17 count that down by 16/64, and
    // frame 18 finds 0 and drops. Likewise 1/16 s takes four frames, so the drop comes in frame 5.
    // With no templates or no points the amount stays at 2.
    SimpleSpawner& spawner = build(row.templates, row.points, row.amount, row.firstWait);
    frames(row.framesRun);
    EXPECT_EQ(static_cast<int>(crates().size()), row.expectCrates) << row.templates << " " << row.framesRun;
    EXPECT_EQ(spawner.amount, row.expectAmount) << row.templates << " " << row.framesRun;
  }
}

TEST_F(SimpleSpawnerTest, DropsAtAPointWithTheSpawnersTurn) {
  build(2, 3, 10, 0.0f);
  // Drops come 17 frames apart, so the tenth falls in frame 1 + 9 * 17 = 154, well within 200.
  frames(200);
  ASSERT_EQ(crates().size(), 10u);
  for (const engine::SceneObject* crate : crates()) {
    const engine::Vec3 at = crate->position();
    // The point is picked at random, so a crate may be at any of the three. Exact comparison works
    // because the coordinates are small whole numbers.
    EXPECT_TRUE(at.x == 0.0f || at.x == 10.0f || at.x == 20.0f) << at.x;
    EXPECT_NEAR(crate->eulerAngles().y, 90.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace game
