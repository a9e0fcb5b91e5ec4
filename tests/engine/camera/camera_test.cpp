/*
 * Checks which camera counts as the main one, in what order cameras draw, and how points and rays
 * pass between world, viewport and screen. The selection tests build scenes from rows of camera
 * settings and look the answer up afresh after each change. The projection tests share one tilted
 * camera and mostly go there and back: a screen point becomes a ray, a point on that ray is
 * projected again, and both must agree. Screen points are in pixels with y growing upwards,
 * viewport points run from 0 to 1, and z carries the depth along the camera's forward.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineFixture {};

struct CameraRow {
  std::string name;
  std::string tag;
  float depth;
  bool enabled;
  bool active;
};

// Creates the objects in the order of the rows, so row order is scene order, which decides between
// equal depths.
void addCameras(Scene& s, const std::vector<CameraRow>& rows) {
  for (const CameraRow& row : rows) {
    SceneObject& o = s.createObject(row.name);
    o.setTag(row.tag);
    Camera& cam = o.addComponent<Camera>();
    cam.depth = row.depth;
    cam.setEnabled(row.enabled);
    o.setActive(row.active);
  }
}

struct MainCameraCase {
  const char* what;
  std::vector<CameraRow> cameras;
  const char* expected;  // null: no main camera
};

TEST_F(CameraTest, MainCameraIsTheFirstTaggedOneElseTheDeepestEnabled) {
  const MainCameraCase cases[] = {
      {"tagged first, whatever the depth",
       {{"Deep", kUntagged, 5, true, true},
        {"Tagged", kMainCameraTag, -1, true, true},
        {"Tagged2", kMainCameraTag, 9, true, true}},
       "Tagged"},
      {"a disabled tagged camera does not count",
       {{"Tagged", kMainCameraTag, 0, false, true},
        {"Low", kUntagged, 1, true, true},
        {"High", kUntagged, 2, true, true}},
       "High"},
      {"a tagged camera on an inactive object does not count",
       {{"Tagged", kMainCameraTag, 0, true, false}, {"Only", kUntagged, -3, true, true}},
       "Only"},
      {"equal depths: the first in scene order",
       {{"A", kUntagged, 1, true, true}, {"B", kUntagged, 1, true, true}},
       "A"},
      {"no enabled camera",
       {{"Off", kMainCameraTag, 0, false, true}, {"Hidden", kUntagged, 0, true, false}},
       nullptr},
      {"no camera at all", {}, nullptr},
  };
  int index = 0;
  for (const MainCameraCase& c : cases) {
    // Each case loads a scene under its own name, Cameras0, Cameras1 and so on, holding just the
    // cameras of that case.
    Scene& scene = load("Cameras" + std::to_string(index++), [&](Scene& s) { addCameras(s, c.cameras); });
    Camera* found = findMainCamera(scene);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, nullptr) << c.what;
    } else {
      ASSERT_NE(found, nullptr) << c.what;
      EXPECT_EQ(found->object().name(), c.expected) << c.what;
    }
  }
}

// The rule is applied to the scene as it is at each call: cameras come and go, change tag, depth or
// state between two lookups, and the answer follows at once.
TEST_F(CameraTest, MainCameraFollowsChangesBetweenLookups) {
  Scene& scene =
      load("Changing", [](Scene& s) { s.createObject("Low").addComponent<Camera>().depth = 1.0f; });
  // Looks the camera up anew on each call and gives "none" when there is no main camera, so that
  // every step can be compared as text.
  auto main = [&] {
    const Camera* camera = findMainCamera(scene);
    return camera != nullptr ? camera->object().name() : std::string("none");
  };
  EXPECT_EQ(main(), "Low");

  Camera& high = scene.createObject("High").addComponent<Camera>();
  high.depth = 2.0f;
  EXPECT_EQ(main(), "High") << "added";
  // Now below Low's depth of 1, so Low is the deepest again.
  high.depth = 0.5f;
  EXPECT_EQ(main(), "Low") << "depth lowered";

  SceneObject& tagged = scene.createObject("Tagged");
  Camera& taggedCamera = tagged.addComponent<Camera>();
  EXPECT_EQ(main(), "Low") << "not tagged yet";
  tagged.setTag(kMainCameraTag);
  EXPECT_EQ(main(), "Tagged") << "tagged";
  taggedCamera.setEnabled(false);
  EXPECT_EQ(main(), "Low") << "tagged but disabled";
  taggedCamera.setEnabled(true);
  tagged.setActive(false);
  EXPECT_EQ(main(), "Low") << "tagged on an inactive object";
  tagged.setActive(true);

  scene.destroy(*scene.findObject("Low"));
  scene.destroy(tagged);
  // Runs a frame after the destroys before looking again. With Low and Tagged gone, High wins even
  // at its lowered depth of 0.5.
  frames(1);
  EXPECT_EQ(main(), "High") << "destroyed";
  high.setEnabled(false);
  EXPECT_EQ(main(), "none");
}

class ProjectionTest : public CameraTest {
 protected:
  // Set by a member initializer, so the scene is loaded while the test object is being
  // constructed, before SetUp runs; the base fixture is complete by then. The position and the two
  // turns are off the axes, so that a mixed-up axis or sign shows in the results.
  Camera& camera_ = *load("View",
                          [](Scene& s) {
                            SceneObject& o = s.createObject("Eye");
                            o.setPosition({2.0f, 1.5f, -4.0f});
                            o.setEulerAngles({20.0f, 35.0f, 0.0f});
                            o.addComponent<Camera>();
                          })
                         .findObject("Eye")
                         ->getComponent<Camera>();
};

TEST_F(ProjectionTest, TheScreenCentreLooksAlongTheCameraForward) {
  // Half of the 1280 x 720 screen.
  const Ray ray = camera_.screenPointToRay({640.0f, 360.0f});
  const Vec3 forward = camera_.object().forward();
  EXPECT_NEAR(glm::length(ray.direction - forward), 0.0f, 1e-5f);
  // Rays start on the near plane, not at the camera's own position.
  EXPECT_NEAR(glm::length(ray.origin - (camera_.object().position() + forward * camera_.nearClip)), 0.0f,
              1e-5f);
  const Vec3 ahead = camera_.worldToScreenPoint(camera_.object().position() + forward * 10.0f);
  EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
}

TEST_F(ProjectionTest, WorldToScreenInvertsTheRayThroughAPoint) {
  const Vec2 points[] = {{0.0f, 0.0f}, {1280.0f, 720.0f}, {100.0f, 650.0f}, {1000.0f, 20.0f}};
  for (Vec2 p : points) {
    const Ray ray = camera_.screenPointToRay(p);
    // Any distance along the ray would do, since all its points fall on the same pixel. The z that
    // comes back is the depth, which screenToWorldPoint needs to find the same world point again.
    const Vec3 back = camera_.worldToScreenPoint(ray.at(25.0f));
    EXPECT_NEAR(back.x, p.x, 1e-2f) << p.x << "," << p.y;
    EXPECT_NEAR(back.y, p.y, 1e-2f) << p.x << "," << p.y;
    EXPECT_NEAR(glm::length(camera_.screenToWorldPoint(back) - ray.at(25.0f)), 0.0f, 1e-3f);
  }
}

TEST_F(ProjectionTest, EdgesOfTheViewGoToTheEdgesOfTheViewport) {
  EXPECT_FLOAT_EQ(camera_.aspect(), 1280.0f / 720.0f);
  // The top edge of a 60 degree view, 1 unit ahead, is tan(30 degrees) up.
  const Vec3 top = camera_.object().transformPoint({0.0f, std::tan(glm::radians(30.0f)), 1.0f});
  EXPECT_NEAR(camera_.worldToViewportPoint(top).y, 1.0f, 1e-5f);
  const Vec3 behind = camera_.worldToViewportPoint(camera_.object().transformPoint({0.0f, 0.0f, -3.0f}));
  EXPECT_NEAR(behind.z, -3.0f, 1e-5f) << "a point behind the camera has a negative depth";

  // With a square view the half width equals the half height, so tan(30 degrees) now reaches the
  // right edge as well.
  camera_.setAspect(1.0f);
  const Vec3 right = camera_.object().transformPoint({std::tan(glm::radians(30.0f)), 0.0f, 1.0f});
  EXPECT_NEAR(camera_.worldToViewportPoint(right).x, 1.0f, 1e-5f);
}

// The tangent of the field of view is kept between projections: a new field of view reaches the next
// projection and the next ray.
TEST_F(ProjectionTest, ANewFieldOfViewReachesTheNextProjectionAndRay) {
  // The angle goes up and then down, with half-angle tangents of about 0.577, 1 and 0.268, so a
  // tangent left over from the round before would miss the edge either way.
  for (const float degrees : {60.0f, 90.0f, 30.0f}) {
    SCOPED_TRACE(degrees);
    camera_.fieldOfView = degrees;
    const float tan = std::tan(glm::radians(degrees) * 0.5f);
    const Vec3 top = camera_.object().transformPoint({0.0f, tan, 1.0f});
    EXPECT_NEAR(camera_.worldToViewportPoint(top).y, 1.0f, 1e-5f);
    // The middle of the screen's top edge, which is where the point above projects to.
    const Ray ray = camera_.screenPointToRay({640.0f, 720.0f});
    EXPECT_NEAR(glm::length(ray.direction - glm::normalize(top - camera_.object().position())), 0.0f, 1e-5f);
    // The vertical scale of the projection is 1 / tan: 1 at 90 degrees, about 1.732 at 60.
    EXPECT_NEAR(camera_.projectionMatrix()[1][1], 1.0f / tan, 1e-4f);
  }
}

// The view is kept from one projection to the next while the camera stays where it is: whatever moves
// or turns it, itself or a parent, the next projection sees it, to the bit as if worked out afresh.
TEST_F(ProjectionTest, TheViewFollowsTheCameraWhateverMovesItAndIsTheSameAsWorkedOutAfresh) {
  SceneObject& rig = camera_.object().scene().createObject("Rig");
  camera_.object().setParent(&rig, true);
  const Vec3 point(1.0f, 2.0f, 6.0f);
  // The moves build on one another: each starts from the pose the one before left. The first
  // changes nothing and shows that a kept view still gives the right answer.
  const std::vector<std::pair<const char*, std::function<void()>>> moves = {
      {"nothing", [] {}},
      {"moved",
       [&] {
         camera_.object().setPosition({0.0f, 0.0f, -2.0f});
       }},
      {"turned",
       [&] {
         camera_.object().setEulerAngles({0.0f, 10.0f, 0.0f});
       }},
      {"its parent moved",
       [&] {
         rig.setPosition({3.0f, 0.0f, 0.0f});
       }},
      {"its parent turned",
       [&] {
         rig.setEulerAngles({0.0f, -25.0f, 5.0f});
       }},
  };
  for (const auto& [what, move] : moves) {
    SCOPED_TRACE(what);
    // Projecting before the move makes the camera work out and keep its view for the old pose;
    // without this call a view that failed to follow the move could go unnoticed.
    const Vec3 before = camera_.worldToViewportPoint(point);
    move();
    const SceneObject& eye = camera_.object();
    // The view is the inverse of the camera's world placement, built from position and rotation
    // alone, without scale.
    const Mat4 afresh =
        glm::inverse(glm::translate(Mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    // Compared exactly, not within a tolerance, so a kept view may not differ even by rounding.
    EXPECT_EQ(camera_.viewMatrix(), afresh);
    const Vec3 local = Vec3(afresh * Vec4(point, 1.0f));
    // The camera looks along its local +z, so the depth is simply the z of the point in camera
    // space.
    EXPECT_EQ(camera_.worldToViewportPoint(point).z, local.z);
    if (std::string(what) != "nothing") {
      EXPECT_NE(camera_.worldToViewportPoint(point), before);
    }
    EXPECT_EQ(camera_.worldToScreenPoint(point),
              camera_.viewportToScreenPoint(camera_.worldToViewportPoint(point)));
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  installInput(engine_);
  Camera& camera = *load("Screen", [](Scene& s) { s.createObject("Eye").addComponent<Camera>(); })
                        .findObject("Eye")
                        ->getComponent<Camera>();
  // The new size is given to the scripted input, and a frame is run before the camera is asked for
  // its aspect.
  scriptedInput(engine_)->resizeScreen({600.0f, 600.0f});
  frames(1);
  EXPECT_EQ(camera.aspect(), 1.0f);
  // The camera stands unturned at the origin, so a point straight ahead lands in the middle of the
  // 600 pixel width.
  EXPECT_NEAR(camera.worldToScreenPoint({0.0f, 0.0f, 5.0f}).x, 300.0f, 1e-3f);
}

TEST_F(ProjectionTest, AViewportRectangleCarriesTheViewOntoItsPartOfTheScreen) {
  struct Case {
    const char* what;
    Rect viewport;
    Rect pixels;  // on the 1280 x 720 screen
  };
  // Pixels are the viewport cut to 0..1, times the screen size. In the last case {-0.5, 0.75} to
  // {0.5, 1.5} becomes {0, 0.75} to {0.5, 1}, which is 0 to 640 across and 540 to 720 up.
  const Case cases[] = {
      {"the whole screen", {{0.0f, 0.0f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {1280.0f, 720.0f}}},
      {"the top-right quarter", {{0.5f, 0.5f}, {1.0f, 1.0f}}, {{640.0f, 360.0f}, {1280.0f, 720.0f}}},
      {"a square in the top-left corner", {{0.0f, 0.5f}, {0.25f, 1.0f}}, {{0.0f, 360.0f}, {320.0f, 720.0f}}},
      {"cut off at the screen's edges", {{-0.5f, 0.75f}, {0.5f, 1.5f}}, {{0.0f, 540.0f}, {640.0f, 720.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera_.viewportRect = c.viewport;
    EXPECT_EQ(camera_.pixelRect(), c.pixels);
    // The aspect comes from the part left after cutting: 640 / 180 in the last case.
    EXPECT_FLOAT_EQ(camera_.aspect(), c.pixels.size().x / c.pixels.size().y);
    // The rectangle's centre looks along the camera's forward; a ray through any of its points comes
    // back to that point.
    const Vec3 forward = camera_.object().forward();
    EXPECT_NEAR(glm::length(camera_.screenPointToRay(c.pixels.center()).direction - forward), 0.0f, 1e-5f);
    // Two opposite corners and a point inside, 10 pixels from the left edge and 30 below the top.
    for (Vec2 corner : {c.pixels.min, c.pixels.max, Vec2(c.pixels.min.x + 10.0f, c.pixels.max.y - 30.0f)}) {
      const Vec3 back = camera_.worldToScreenPoint(camera_.screenPointToRay(corner).at(25.0f));
      EXPECT_NEAR(back.x, corner.x, 1e-2f);
      EXPECT_NEAR(back.y, corner.y, 1e-2f);
      EXPECT_NEAR(glm::length(camera_.screenToWorldPoint(back) - camera_.screenPointToRay(corner).at(25.0f)),
                  0.0f, 1e-3f);
    }
    // Viewport points stay within the rectangle: its top edge is the view's top edge.
    const Vec3 top = camera_.object().transformPoint({0.0f, std::tan(glm::radians(30.0f)), 1.0f});
    EXPECT_NEAR(camera_.worldToViewportPoint(top).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera_.worldToScreenPoint(top).y, c.pixels.max.y, 1e-2f);
  }
}

TEST_F(CameraTest, CamerasDrawByDepthThenInSceneOrderWithTheMainOneOnTop) {
  Scene& scene = load("Views", [](Scene& s) {
    // Main stands before LeftOn at the same depth of 0, so scene order alone would draw it first;
    // the expected order has it after. Map and Map2 still draw over it because they are deeper,
    // and they keep their scene order. The disabled Off and the inactive Hidden drop out.
    addCameras(s, {{"Map", kUntagged, 1, true, true},
                   {"Main", kMainCameraTag, 0, true, true},
                   {"Off", kUntagged, -2, false, true},
                   {"Hidden", kUntagged, -1, true, false},
                   {"Under", kUntagged, -1, true, true},
                   {"Map2", kUntagged, 1, true, true},
                   {"LeftOn", kUntagged, 0, true, true}});
  });
  std::vector<std::string> order;
  for (const Camera* camera : camerasInDrawOrder(scene)) order.push_back(camera->object().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Under", "LeftOn", "Main", "Map", "Map2"}))
      << "the main camera goes over the others at its depth";
}

}  // namespace
}  // namespace engine
