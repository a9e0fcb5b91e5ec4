/*
 * Checks state that scenes and their objects hold for drawing: sky and fog settings, line points
 * and trail points. The render system is added before any scene is loaded, and each test then
 * loads its own scene, changes a component or setting and reads the result back. Trail results
 * also depend on the clock, which moves 1/64 s a frame.
 */
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class RenderStateTest : public testing::EngineFixture {
 protected:
  void SetUp() override { engine_.addSystem(std::make_unique<RenderSystem>()); }
};

TEST_F(RenderStateTest, SkyAndFogBelongToTheirSceneAndResetOnLoad) {
  Handle<Material> sky = registerMaterial(engine_.resources(), "Skyboxes/Night");
  load("Snow", [&](Scene& scene) {
    RenderSettings* settings = renderSettings(scene);
    // A failed assertion here leaves the callback, not the whole test.
    ASSERT_NE(settings, nullptr);
    settings->skyMaterial = sky;
    settings->fog = true;
  });
  EXPECT_EQ(renderSettings(*engine_.activeScene())->skyMaterial, sky);
  load("Home", [](Scene&) {});
  const RenderSettings* fresh = renderSettings(*engine_.activeScene());
  EXPECT_FALSE(fresh->fog);
  EXPECT_FALSE(fresh->skyMaterial);
}

TEST_F(RenderStateTest, LinePointsInLocalSpaceFollowTheObject) {
  LineRenderer* line = nullptr;
  load("Lines", [&](Scene& scene) {
    line = &scene.createObject("Beam").addComponent<LineRenderer>();
    line->object().setPosition({10.0f, 0.0f, 0.0f});
  });
  line->setPoints({{0, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(line->worldPoints()[1], Vec3(0, 1, 0));
  // The stored points stay as they were; reading them now adds the object's place, so (0, 1, 0) at
  // x = 10 becomes (10, 1, 0).
  line->useWorldSpace = false;
  EXPECT_EQ(line->worldPoints()[1], Vec3(10, 1, 0));
  // Index 5 is past the two points, and the write neither grows the line nor changes its count.
  line->setPoint(5, Vec3(1.0f));
  EXPECT_EQ(line->pointCount(), 2);
}

// One point is added for each moved frame. A lifetime of 0.25 s is 16 frames, so after 32 moves
// the last 16 remain, the newest at x = 32.
TEST_F(RenderStateTest, TrailKeepsRecentPositionsOnly) {
  TrailRenderer* trail = nullptr;
  load("Trail", [&](Scene& scene) {
    trail = &scene.createObject("Bullet").addComponent<TrailRenderer>();
    trail->lifetime = 0.25f;
  });
  for (int i = 0; i < 32; ++i) {
    trail->object().translate({1.0f, 0.0f, 0.0f});
    frames(1);
  }
  EXPECT_EQ(trail->points().size(), 16u);
  EXPECT_EQ(trail->points().back().position, Vec3(32, 0, 0));
}

TEST_F(RenderStateTest, TrailPointsMovedInPlaceKeepTheirAges) {
  TrailRenderer* trail = nullptr;
  load("Trail", [&](Scene& scene) { trail = &scene.createObject("Bullet").addComponent<TrailRenderer>(); });
  for (int i = 0; i < 3; ++i) {
    trail->object().translate({1.0f, 0.0f, 0.0f});
    frames(1);
  }
  const double oldest = trail->points().front().born;
  trail->setPositions({Vec3(-1, 0, 0), Vec3(-2, 0, 0)});
  EXPECT_EQ(trail->positions(), (std::vector<Vec3>{Vec3(-1, 0, 0), Vec3(-2, 0, 0)})) << "the third dropped";
  EXPECT_EQ(trail->points().front().born, oldest);
  // Moves the clock on, so that a birth time of now differs from those of the earlier points.
  frames(1);
  trail->setPositions({Vec3(5, 0, 0), Vec3(6, 0, 0), Vec3(7, 0, 0), Vec3(8, 0, 0)});
  ASSERT_EQ(trail->points().size(), 4u);
  EXPECT_EQ(trail->points()[3].born, engine_.time().time) << "a new point is born now";
  trail->setPositions({});
  EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace engine
