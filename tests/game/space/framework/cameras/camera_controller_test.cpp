/*
 * Checks how controllers on child objects of a camera rig take over the following of a target.
 * Setting a target offers it to the controllers in turn; those that accept become initialised and
 * choose a view, and the rig follows by itself if none does. The scene has no starting target, so
 * a test can still change controllers and view targets after world() and before follow() makes the
 * choice. Later tests step the frames to see when an accepting controller moves the rig.
 */
#include "game/space/framework/cameras/camera_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "game/space/framework/cameras/camera_fixture.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A ship with a body, a chase anchor and a seat; a vehicle rig carrying two controllers: "Fighters", for
// fighters only, and (unless left out) "Any".
class CameraControllerTest : public testing::CameraFixture {
 protected:
  // Returns the same asset for the same name, adding it on first use. The ship and the "Fighters"
  // list ask for their class separately, so a match depends on both getting one and the same
  // object.
  VehicleClass* vehicleClass(const std::string& name) {
    const std::string path = "Tests/VehicleClasses/" + name;
    if (auto existing = engine_.resources().load<VehicleClass>(path)) return existing.get();
    return engine_.resources().add(path, std::make_unique<VehicleClass>()).get();
  }
  void world(const std::string& shipClass, bool withAny = true) {
    build([this, shipClass, withAny](engine::Scene& s) {
      CameraTarget& t = target(s, "Ship", true);
      t.object().addComponent<Vehicle>().vehicleClass = engine::Handle<VehicleClass>(vehicleClass(shipClass));
      anchor(s, t, "Chase", view("Exterior"), {0.0f, 2.0f, -8.0f});
      // The seat has sorting index 1 and the chase anchor 0, so a rig left to itself starts on
      // "Chase". A controller that picks the interior view is therefore visible in the result.
      anchor(s, t, "Seat", view("Interior"), {0.0f, 0.5f, 0.0f}, 1);
      target(s, "Crate");
      VehicleCamera& r = rig<VehicleCamera>(s);
      auto& fighters = s.createObject("Fighters", &r.object()).addComponent<VehicleCameraController>();
      fighters.specifyCompatibleVehicleClasses = true;
      fighters.compatibleVehicleClasses = {engine::Handle<VehicleClass>(vehicleClass("Fighter"))};
      fighters.startingView = engine::Handle<CameraView>(view("Interior"));
      if (withAny) s.createObject("Any", &r.object()).addComponent<CameraController>();
    });
  }
  CameraController& controller(const std::string& name) { return component<CameraController>(name); }
  void follow(const std::string& name) { entity().SetCameraTarget(&component<CameraTarget>(name)); }
};

TEST_F(CameraControllerTest, ControllersThatAcceptATargetEachChooseInOrderAndTheLastChoiceWins) {
  world("Fighter");
  // Has to be set before follow(), because the starting view is used when the target is taken on.
  // The two controllers then want different views, and the result shows which came last.
  component<CameraController>("Any").startingView = engine::Handle<CameraView>(view("Exterior"));
  follow("Ship");
  EXPECT_TRUE(controller("Fighters").Initialized());
  EXPECT_TRUE(controller("Any").Initialized());
  EXPECT_TRUE(entity().ControllerOverriding());
  EXPECT_EQ(current(), "Chase") << "Fighters chose the seat, Any the chase view after it";
}

TEST_F(CameraControllerTest, AControllerLimitedToAClassDeclinesOthersAndAPlainOneTakesAnything) {
  world("Freighter");
  follow("Ship");
  EXPECT_FALSE(controller("Fighters").Initialized()) << "not a fighter";
  EXPECT_TRUE(controller("Any").Initialized());
  // The crate has neither a vehicle nor view targets, and the plain controller still accepts it.
  follow("Crate");
  EXPECT_FALSE(controller("Fighters").Initialized()) << "not a vehicle at all";
  EXPECT_TRUE(controller("Any").Initialized());
  entity().SetCameraTarget(nullptr);
  EXPECT_FALSE(controller("Any").Initialized()) << "initialised only until the next change";
}

TEST_F(CameraControllerTest, WhenNoControllerAcceptsTheRigFollowsByItself) {
  world("Freighter", false);
  follow("Ship");
  EXPECT_FALSE(entity().ControllerOverriding());
  EXPECT_EQ(current(), "Chase") << "the rig's own choice";
}

TEST_F(CameraControllerTest, AnAcceptingControllerFollowsInThePhysicsStepAndStopsWithCameraControl) {
  world("Fighter", false);
  follow("Ship");
  EXPECT_EQ(current(), "Seat");
  EXPECT_EQ(object("Rig").position(), Vec3(0.0f, 0.5f, 0.0f)) << "put on the new view target at once";
  EXPECT_TRUE(controller("Fighters").ControllerEnabled());
  object("Ship").setPosition({10.0f, 0.0f, 0.0f});
  frames(1, engine::kFixedStep);  // one physics step
  // One step covers 0.4 of the distance: from x = 0 towards 10 gives 4. The ship has a body, so
  // the move belongs to the physics step, and a frame of kFixedStep length holds one such step.
  EXPECT_NEAR(object("Rig").position().x, 4.0f, 1e-4f);

  entity().CameraControlEnabled(false);
  EXPECT_FALSE(controller("Fighters").ControllerEnabled());
  frames(4, engine::kFixedStep);
  EXPECT_NEAR(object("Rig").position().x, 4.0f, 1e-4f) << "control off: nothing moves the rig";
}

TEST_F(CameraControllerTest, TheControllersLateStepLocksButNeverUprights) {
  world("Fighter", false);
  CameraViewTarget& seat = component<CameraViewTarget>("Seat");
  seat.lockPosition = true;
  seat.lockRotation = true;
  // The upright lock is switched on to show that the controller's late step leaves it out; the
  // rig's own late step would take the roll away.
  seat.lockCameraUpright = true;
  follow("Ship");
  object("Ship").setPosition({0.0f, 0.0f, 30.0f});
  object("Ship").setEulerAngles({0.0f, 0.0f, 40.0f});
  frames(1);
  EXPECT_EQ(object("Rig").position(), seat.object().position());
  // A roll of 40 degrees gives the right vector a y of about 0.64 in size, well over the limit; an
  // upright rig would have 0.
  EXPECT_GT(std::abs(object("Rig").right().y), 0.5f) << "still rolled with the ship";
}

TEST_F(CameraControllerTest, AVehicleControllerOnAPlainRigSaysSoAndStillWorks) {
  build([this](engine::Scene& s) {
    CameraTarget& t = target(s, "Ship");
    t.object().addComponent<Vehicle>();
    anchor(s, t, "Chase", view("Exterior"), {});
    CameraEntity& r = rig(s);
    s.createObject("Plain", &r.object()).addComponent<VehicleCameraController>();
  });
  // The error is logged while the scene is built, before there is a target, and it does not keep
  // the controller from accepting one later.
  EXPECT_EQ(logCount(VehicleCameraController::kNotOnVehicleCameraError), 1);
  follow("Ship");
  EXPECT_TRUE(controller("Plain").Initialized());
}

}  // namespace
}  // namespace game::zeltra
