/*
 * Checks that a vehicle camera follows a vehicle by way of its camera target, reports the changes,
 * and lets go when the followed vehicle is destroyed. The tests call SetVehicle and read the
 * outcome from the target, from the list of reported names or from the rig's parent.
 */
#include "game/space/framework/cameras/vehicle_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/cameras/camera_fixture.h"

namespace game::zeltra {
namespace {

class VehicleCameraTest : public testing::CameraFixture {
 protected:
  void world(bool startOnShip = false) {
    build([this, startOnShip](engine::Scene& s) {
      for (const char* name : {"Ship", "Wingman"}) {
        CameraTarget& t = target(s, name);
        t.object().addComponent<Vehicle>();
        // Parenting on selection lets the rig's parent show which vehicle is followed, and whether
        // the rig has been set free.
        anchor(s, t, std::string(name) + "Seat", view("Interior"), {}).parentCameraOnSelected = true;
      }
      s.createObject("Probe").addComponent<Vehicle>();  // no camera target
      VehicleCamera& r = rig<VehicleCamera>(s);
      if (startOnShip)
        r.startingTargetVehicle = engine::Handle<Vehicle>(s.find("Ship")->getComponent<Vehicle>());
    });
    // Subscribed after the build, when a starting vehicle is already followed, so that one does
    // not appear in the list.
    camera().onTargetVehicleChanged.subscribe(
        [this](Vehicle* v) { changes_.push_back(v != nullptr ? v->object().name() : "none"); });
  }
  VehicleCamera& camera() { return component<VehicleCamera>("Rig"); }
  Vehicle& vehicle(const std::string& name) { return component<Vehicle>(name); }

  std::vector<std::string> changes_;
};

TEST_F(VehicleCameraTest, FollowsAVehicleThroughItsCameraTarget) {
  world(true);
  EXPECT_EQ(camera().TargetVehicle(), &vehicle("Ship"));
  EXPECT_EQ(camera().CameraTarget(), &component<CameraTarget>("Ship"));
  camera().SetVehicle(&vehicle("Ship"));
  camera().SetVehicle(&vehicle("Wingman"));
  // This call and the next give a single "none" between them.
  camera().SetVehicle(&vehicle("Probe"));
  camera().SetVehicle(nullptr);
  EXPECT_EQ(changes_, (std::vector<std::string>{"Wingman", "none"}))
      << "the same vehicle again does nothing; one without a camera target is not followed";
  EXPECT_EQ(camera().CameraTarget(), nullptr);
}

TEST_F(VehicleCameraTest, TheDeathOfTheFollowedVehicleSetsTheRigFree) {
  world();
  camera().SetVehicle(&vehicle("Ship"));
  EXPECT_EQ(object("Rig").parent(), &object("ShipSeat"));
  vehicle("Wingman").Destroy();
  EXPECT_EQ(object("Rig").parent(), &object("ShipSeat")) << "not the one it follows";
  vehicle("Ship").Destroy();
  EXPECT_EQ(object("Rig").parent(), nullptr);
  camera().SetVehicle(&vehicle("Wingman"));
  // Restored so that it can be destroyed a second time; a listener left on it would then take the
  // rig off the wingman's seat.
  vehicle("Ship").Restore();
  vehicle("Ship").Destroy();
  EXPECT_EQ(object("Rig").parent(), &object("WingmanSeat")) << "the old vehicle's death no longer counts";
}

}  // namespace
}  // namespace game::zeltra
