/*
 * Checks how the fighter camera follows a ship. Taking a target puts the rig on its chase point at
 * once; from then on physics steps close a share of the gap to a goal that yawing and rolling push
 * sideways, while boosting drives the field of view. The tests set the ship's motion and the chase
 * target's numbers, then run frames and read the rig or the main camera.
 */
#include "game/space/framework/cameras/space_fighter_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/space/framework/cameras/camera_fixture.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;  // one physics step a frame

// A fighter "Ship" with a body and a chase anchor "Chase", and a vehicle rig whose child "Chaser" is the
// fighter camera controller.
class SpaceFighterCameraTest : public testing::CameraFixture {
 protected:
  SpaceFighterCameraTest() {
    build([this](engine::Scene& s) {
      CameraTarget& t = target(s, "Ship", true);
      t.object().addComponent<Vehicle>();
      anchor(s, t, "Chase", view("Exterior"), {0.0f, 2.0f, -8.0f});
      VehicleCamera& r = rig<VehicleCamera>(s);
      s.createObject("Chaser", &r.object()).addComponent<SpaceFighterCameraController>();
    });
    frames(1);
  }
  void follow() { entity().SetCameraTarget(&component<CameraTarget>("Ship")); }
  CameraViewTarget& chase() { return component<CameraViewTarget>("Chase"); }
  engine::Rigidbody& body() { return component<engine::Rigidbody>("Ship"); }
  engine::SceneObject& rigObject() { return object("Rig"); }
  float fieldOfView() { return entity().MainCamera()->fieldOfView; }
};

TEST_F(SpaceFighterCameraTest, TheFollowStrengthIsTheShareOfTheWayClosedEachPhysicsStep) {
  struct Case {
    float strength;
    Vec3 expected;
  };
  for (const Case& c :
       {Case{1.0f, {10.0f, 2.0f, -8.0f}}, Case{0.0f, {0.0f, 2.0f, -8.0f}}, Case{0.5f, {5.0f, 2.0f, -8.0f}}}) {
    SCOPED_TRACE(c.strength);
    // The ship is back at the origin and at rest before it is followed, so the rig jumps to (0, 2,
    // -8) and the frame then has 10 units to close; strength 0.5 gets it to x = 5.
    object("Ship").setPosition(Vec3(0.0f));
    body().setVelocity(Vec3(0.0f));
    follow();
    ASSERT_EQ(rigObject().position(), Vec3(0.0f, 2.0f, -8.0f)) << "put on the chase point at once";
    chase().positionFollowStrength = c.strength;
    object("Ship").setPosition({10.0f, 0.0f, 0.0f});
    frames(1, kStep);
    EXPECT_NEAR(glm::length(rigObject().position() - c.expected), 0.0f, 1e-4f);
    // Letting go ends the case, so that the next one starts with a new follow and its jump.
    entity().SetCameraTarget(nullptr);
  }
}

TEST_F(SpaceFighterCameraTest, TurningAndRollingSwingTheGoalAlongTheViewTargetsSide) {
  struct Case {
    const char* name;
    Vec3 spin;  // rad/s in the ship's axes
    float expectedX;
  };
  follow();
  chase().positionFollowStrength = 1.0f;
  chase().yawLateralOffset = 2.0f;
  chase().spinOffsetCoefficient = 1.5f;
  // Yaw gives 1 rad/s x 2 = 2 to one side, roll 1 x 1.5 = 1.5 to the other, and together they
  // leave 2 - 1.5 = 0.5.
  for (const Case& c : {Case{"yaw", {0.0f, 1.0f, 0.0f}, 2.0f}, Case{"roll", {0.0f, 0.0f, 1.0f}, -1.5f},
                        Case{"both", {0.0f, 1.0f, 1.0f}, 0.5f}}) {
    SCOPED_TRACE(c.name);
    object("Ship").setPosition(Vec3(0.0f));
    object("Ship").setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    body().setAngularVelocity(c.spin);
    // The goal is worked out before the frame, from the pose the ship has at the start of the
    // step.
    const Vec3 goal = object("Chase").transformPoint({c.expectedX, 0.0f, 0.0f});
    frames(1, kStep);
    EXPECT_NEAR(glm::length(rigObject().position() - goal), 0.0f, 1e-4f);
  }
}

TEST_F(SpaceFighterCameraTest, FullBoostClosesATenthOfTheFieldOfViewGapEachFrameAndBackWithout) {
  VehicleEngines3D& engines = object("Ship").addComponent<VehicleEngines3D>();
  follow();
  engines.SetBoostInputs({0.0f, 0.0f, 1.0f});
  frames(1);
  // The field of view heads for 75, so the first frame adds a tenth of 15 and the second a tenth
  // of the 13.5 left.
  EXPECT_NEAR(fieldOfView(), 61.5f, 1e-4f);
  frames(1);
  EXPECT_NEAR(fieldOfView(), 62.85f, 1e-4f);
  frames(200);
  EXPECT_NEAR(fieldOfView(), 75.0f, 1e-3f);

  engines.SetBoostInputs(Vec3(0.0f));
  frames(1);
  EXPECT_NEAR(fieldOfView(), 73.5f, 1e-3f) << "back towards the default 60";
  engines.enginesActivated = false;
  frames(5);
  EXPECT_NEAR(fieldOfView(), 73.5f, 1e-3f) << "engines off: the field of view holds";
}

}  // namespace
}  // namespace game::zeltra
