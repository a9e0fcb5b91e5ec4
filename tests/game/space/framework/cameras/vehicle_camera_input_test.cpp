/*
 * Checks the pilot's camera keys: cycling views, picking one directly and looking around freely.
 * The input is given a vehicle, listens to that vehicle's camera target, and picks up the camera
 * entity and its gimbal when a camera follows the target. The two steps can come in either order,
 * so the tests have separate helpers for them. Key and axis values set by a test are followed by a
 * frame, in which the input reads them.
 */
#include "game/space/framework/cameras/vehicle_camera_input.h"

#include <gtest/gtest.h>

#include <string>

#include "game/space/framework/cameras/camera_fixture.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// A ship "Ship" with engines and three views (Chase, Seat, Tail), a bare vehicle "Pod" without a camera
// target, a rig with a gimbal (pivots "Yaw" and "Pitch") and the pilot's camera input "Pilot", whose 2
// key picks the Tail view.
class VehicleCameraInputTest : public testing::CameraFixture {
 protected:
  VehicleCameraInputTest() {
    build([this](engine::Scene& s) {
      CameraTarget& t = target(s, "Ship", true);
      t.object().addComponent<Vehicle>();
      t.object().addComponent<VehicleEngines3D>();
      anchor(s, t, "Chase", view("Exterior"), {0.0f, 2.0f, -8.0f});
      anchor(s, t, "Seat", view("Interior"), {0.0f, 0.5f, 0.0f}, 1);
      anchor(s, t, "Tail", view("Tail"), {0.0f, 1.0f, 8.0f}, 2);
      CameraTarget& other = target(s, "Other", true);
      other.object().addComponent<Vehicle>();
      anchor(s, other, "OtherChase", view("Exterior"), {0.0f, 2.0f, -8.0f});
      s.createObject("Pod").addComponent<Vehicle>();
      CameraEntity& r = rig(s);
      engine::SceneObject& yaw = s.createObject("Yaw", &r.object());
      engine::SceneObject& pitch = s.createObject("Pitch", &yaw);
      GimbalController& gimbal = r.object().addComponent<GimbalController>();
      gimbal.horizontalPivot = yaw.handle();
      gimbal.verticalPivot = pitch.handle();
      auto& pilot = s.createObject("Pilot").addComponent<VehicleCameraInput>();
      pilot.cameraViewInputs = {
          {engine::Handle<CameraView>(view("Tail")),
           CustomInput(VehicleCameraInput::kCameraControlsGroup, "Tail view.", engine::Key::Digit2)}};
      pilot.freeLookSpeed = 3.0f;
      // A driven axis stands in for the mouse, so that the test sets the value read.
      pilot.lookHorizontalInput.axis = "Look X";
      pilot.lookHorizontalInput.getAxisRaw = true;
    });
    frames(1);
  }
  VehicleCameraInput& pilot() { return component<VehicleCameraInput>("Pilot"); }
  GimbalController& gimbal() { return component<GimbalController>("Rig"); }
  VehicleEngines3D& engines() { return component<VehicleEngines3D>("Ship"); }
  // This helper acts on the camera and the next one on the pilot's input; neither does the other's
  // part.
  void follow(const std::string& name) { entity().SetCameraTarget(&component<CameraTarget>(name)); }
  void fly(const std::string& name) { pilot().SetVehicle(&component<Vehicle>(name)); }
};

TEST_F(VehicleCameraInputTest, TheCameraIsPickedUpWhetherItFollowedBeforeOrAfterTheInputStarted) {
  for (bool followFirst : {true, false}) {
    SCOPED_TRACE(followFirst ? "camera first" : "input first");
    // All three links are undone before each round: the camera's target, the input's vehicle and
    // the camera the input has picked up. Otherwise the second round could pass on what the first
    // left behind.
    entity().SetCameraTarget(nullptr);
    pilot().SetVehicle(nullptr);
    pilot().OnCameraFollowingVehicle(nullptr);
    if (followFirst) follow("Ship");
    fly("Ship");
    if (!followFirst) follow("Ship");
    EXPECT_EQ(pilot().cameraEntity.get(), &entity());
    EXPECT_EQ(pilot().cameraGimbalController.get(), &gimbal());
    EXPECT_EQ(pilot().engines.get(), &engines());
  }
}

TEST_F(VehicleCameraInputTest, ViewKeysCycleForwardFirstAndPickAViewDirectly) {
  fly("Ship");
  follow("Ship");
  ASSERT_EQ(current(), "Chase");
  tapKey(engine::Key::RightBracket);
  EXPECT_EQ(current(), "Seat");
  // The views run Chase, Seat, Tail. From Seat, both keys at once must lead to Tail; backward
  // would give Chase, and the two cancelling out would stay on Seat.
  keys().setKey(engine::Key::RightBracket, true);
  keys().setKey(engine::Key::LeftBracket, true);
  frames(1);
  EXPECT_EQ(current(), "Tail") << "forward wins when both go down together";
  // Both keys are let go for a frame, so that the next tap counts as a new press.
  keys().setKey(engine::Key::RightBracket, false);
  keys().setKey(engine::Key::LeftBracket, false);
  frames(1);
  tapKey(engine::Key::LeftBracket);
  EXPECT_EQ(current(), "Seat");
  tapKey(engine::Key::Digit2);
  EXPECT_EQ(current(), "Tail");
}

TEST_F(VehicleCameraInputTest, FreeLookTurnsTheGimbalHoldsTheShipAndRecentresOnRelease) {
  struct Case {
    const char* name;
    bool disableControls;
  };
  for (const Case& c : {Case{"controls held", true}, Case{"controls left on", false}}) {
    SCOPED_TRACE(c.name);
    pilot().disableEngineControlsInFreeLookMode = c.disableControls;
    fly("Ship");
    follow("Ship");
    // The steering starts from values other than zero, so the check below proves that free look
    // cleared it.
    engines().SetSteeringInputs({0.5f, -0.5f, 1.0f});
    keys().setKey(engine::Key::LeftShift, true);
    keys().setAxis("Look X", 2.0f);
    frames(1);
    EXPECT_NEAR(gimbal().HorizontalAngle(), 6.0f, 1e-3f) << "2 x free-look speed 3";
    EXPECT_EQ(engines().SteeringInputs(), engine::Vec3(0.0f));
    EXPECT_EQ(engines().controlsDisabled, c.disableControls);
    // With the controls left on, the ship can be given steering again during free look, so a
    // second frame has to clear it once more.
    if (!c.disableControls) {
      engines().SetSteeringInputs({0.5f, 0.0f, 0.0f});
      frames(1);
      EXPECT_EQ(engines().SteeringInputs(), engine::Vec3(0.0f)) << "zeroed every frame it is held";
    }
    // The axis goes to zero along with the key, so no look input is left to turn the gimbal in the
    // frame that recentres it.
    keys().setAxis("Look X", 0.0f);
    keys().setKey(engine::Key::LeftShift, false);
    frames(1);
    EXPECT_FLOAT_EQ(gimbal().HorizontalAngle(), 0.0f) << "snapped back to the centre";
    EXPECT_FALSE(engines().controlsDisabled);
  }
}

TEST_F(VehicleCameraInputTest, AVehicleWithoutACameraTargetLeavesTheKeysIdle) {
  fly("Pod");
  // The input still counts as initialized with this vehicle. Without a camera target there is
  // nothing to tell it of a camera, so following the ship gives it no entity and the bracket key
  // leaves the view on Chase.
  EXPECT_TRUE(pilot().Initialized());
  follow("Ship");
  tapKey(engine::Key::RightBracket);
  EXPECT_EQ(pilot().cameraEntity.get(), nullptr);
  EXPECT_EQ(current(), "Chase");
}

TEST_F(VehicleCameraInputTest, AnotherVehicleTakesTheInputOffTheOldCameraTarget) {
  fly("Ship");
  fly("Other");
  // The ship is followed while the input belongs to the other vehicle, so a listener left on the
  // ship's target would set cameraEntity here.
  follow("Ship");
  EXPECT_EQ(pilot().cameraEntity.get(), nullptr) << "no longer listening to the ship's target";
  follow("Other");
  EXPECT_EQ(pilot().cameraEntity.get(), &entity());
}

// Its binding fields, in their order; the keys kept in its list of views are not fields of its own.
TEST_F(VehicleCameraInputTest, ItListsItsBindingFieldsForTheControlsMenu) {
  std::vector<const CustomInput*> bindings;
  pilot().ListBindings(bindings);
  std::vector<std::string> actions;
  // The bindings are compared by their action texts; "Tail view." from the list of views must not
  // be among them.
  for (const CustomInput* b : bindings) actions.push_back(b->action);
  EXPECT_EQ(actions,
            (std::vector<std::string>{"Cycle camera view forward.", "Cycle camera view backward.",
                                      "Free look mode.", "Free look horizontal.", "Free look vertical."}));
}

}  // namespace
}  // namespace game::zeltra
