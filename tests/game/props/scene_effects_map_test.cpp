/*
 * Checks that clicking on a top-down map sends a navigation agent to the ground under the pointer.
 * World spots are turned into screen points through the map camera, then fed in as scripted
 * pointer input, so the whole way from press to ray to destination is covered. The negative cases
 * first set a known destination and then check that it stays.
 */
#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "game/combat/template_fixture.h"
#include "game/props/scene_effects.h"
#include "scenes/kit/scene_kit.h"

namespace game::testing {
namespace {

constexpr engine::Vec3 kFirstSpot{3.0f, 0.0f, -2.0f};
constexpr engine::Vec3 kSecondSpot{-4.0f, 0.0f, 3.0f};
// A screen corner: the map camera sees the ground's edge well inside it.
constexpr engine::Vec2 kOffTheGround{8.0f, 8.0f};

// A small square of ground seen from straight above by a map camera, with a walker standing on it.
class MapAgentTest : public TemplateFixture {
 protected:
  void SetUp() override {
    load("Map", [](engine::Scene& s) {
      // Centred at -0.5 and 1 high, so the top lies at y = 0, the height of both spots. The ground
      // reaches 6 units each way, which holds both.
      scenes::kit::group(s, "Ground", nullptr, {0.0f, -0.5f, 0.0f})
          .addComponent<engine::BoxCollider>(engine::Vec3(12.0f, 1.0f, 12.0f));
      auto& eye = scenes::kit::group(s, "MapCamera", nullptr, {0.0f, 30.0f, 0.0f});
      eye.setEulerAngles({90.0f, 0.0f, 0.0f});
      auto& camera = eye.addComponent<engine::Camera>();
      auto& walker = s.createObject("Walker").addComponent<engine::NavAgent>();
      auto& map = s.createObject("Map").addComponent<MoveAiAgent>();
      map.mapCam = engine::Handle<engine::Camera>(&camera);
      map.agent = engine::Handle<engine::NavAgent>(&walker);
    });
    frames(1);
  }
  engine::ScriptedInput& input() { return *engine::scriptedInput(engine_); }
  engine::NavAgent& walker() { return *object("Walker").getComponent<engine::NavAgent>(); }
  // Needs the map camera to exist. The conversion drops the depth and keeps the pixel position.
  engine::Vec2 onScreen(engine::Vec3 spot) {
    return engine::Vec2(object("MapCamera").getComponent<engine::Camera>()->worldToScreenPoint(spot));
  }
  // The pointer moves before the press so that the press happens at the new place. The frame after
  // the release lets the button come up, so the next click counts as a fresh press.
  void click(engine::Vec2 at, int button = 0) {
    input().movePointer(at);
    input().pressPointer(button);
    frames(1);
    input().releasePointer(button);
    frames(1);
  }
};

void expectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(MapAgentTest, AClickOnTheMapSendsTheAgentToTheSpotUnderThePointer) {
  click(onScreen(kFirstSpot));
  expectNear(walker().destination(), kFirstSpot);
  EXPECT_TRUE(walker().hasPath());
  frames(16);
  // The walker starts at the origin, so a positive dot product means it has moved towards the
  // spot, whatever its speed.
  EXPECT_GT(glm::dot(object("Walker").position(), kFirstSpot), 0.0f) << "it walks that way";
}

TEST_F(MapAgentTest, WithoutAFreshPrimaryPressOnTheGroundTheDestinationStays) {
  struct Case {
    const char* what;
    // Run only after the scene is reloaded, so screen points are worked out with the current
    // camera and not with one from an earlier case.
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the pointer only moves",
       [this] {
         input().movePointer(onScreen(kSecondSpot));
         frames(2);
       }},
      {"the button stays held from the earlier press",
       [this] {
         input().movePointer(onScreen(kFirstSpot));
         // This press is fresh and picks the first spot again; dragging to the second spot while
         // holding must not count as another.
         input().pressPointer();
         frames(1);
         input().movePointer(onScreen(kSecondSpot));
         frames(2);
         input().releasePointer();
         frames(1);
       }},
      {"the secondary button", [this] { click(onScreen(kSecondSpot), 1); }},
      {"the ray misses everything", [this] { click(kOffTheGround); }},
      {"the map camera is gone",
       [this] {
         // Taken before the camera is destroyed, because onScreen() needs it.
         const engine::Vec2 spot = onScreen(kSecondSpot);
         scene().destroy(object("MapCamera"));
         frames(1);
         click(spot);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the scene anew for each case, since the last one destroys the camera and others leave
    // the agent walking.
    SetUp();
    // Gives the agent a real destination, so that "unchanged" can't be confused with never having
    // been set.
    click(onScreen(kFirstSpot));
    c.act();
    expectNear(walker().destination(), kFirstSpot);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
  }
}

TEST_F(MapAgentTest, OnlyAPressInsideTheMapCamerasRectangleIsOnTheMap) {
  // From 30 units up, 5 degrees to either side covers about 2.6 units in the direction the angle
  // is measured, well within the ground's 6.
  constexpr float kNarrowView = 10.0f;  // degrees: the ground reaches past every edge of the view
  auto& camera = *object("MapCamera").getComponent<engine::Camera>();
  camera.viewportRect = {{0.75f, 0.75f}, {1.0f, 1.0f}};
  camera.fieldOfView = kNarrowView;
  const engine::Rect corner = camera.pixelRect();
  // Five pixels left of the map's rectangle, at half its height. Since the ray from there still
  // hits the ground, only a check of the rectangle can reject the click.
  const engine::Vec2 beside{corner.min.x - 5.0f, corner.center().y};
  ASSERT_TRUE(engine_.system<engine::PhysicsWorld>()->raycast(camera.screenPointToRay(beside)))
      << "the camera's ray through the point beside the map still meets the ground";
  click(beside);
  EXPECT_FALSE(walker().hasPath());

  const engine::Vec2 inside = onScreen(kFirstSpot);
  ASSERT_TRUE(corner.contains(inside));
  click(inside);
  expectNear(walker().destination(), kFirstSpot);
}

}  // namespace
}  // namespace game::testing
