/*
 * Checks that the orbiter circles a point at a fixed offset and speed, and that the death camera
 * starts such an orbit when the followed vehicle is destroyed. An orbit begins at the point plus
 * the offset, whether started by a call, by the scene's settings or by a vehicle's end. It then
 * advances with the physics steps, which steps() runs one per frame.
 */
#include "game/space/framework/cameras/camera_orbiter.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/space/framework/cameras/camera_fixture.h"
#include "game/space/framework/cameras/vehicle_camera.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

class CameraOrbiterTest : public testing::CameraFixture {
 protected:
  void steps(int count) { frames(count, engine::kFixedStep); }
};

TEST_F(CameraOrbiterTest, AnOrbitWithTheDefaultsStartsAboveAndBehindAndGoesRoundIn18Seconds) {
  build([](engine::Scene& s) { rig(s).object().addComponent<CameraOrbiter>(); });
  CameraOrbiter& orbiter = component<CameraOrbiter>("Rig");
  orbiter.Orbit(Vec3(0.0f));
  EXPECT_EQ(object("Rig").position(), Vec3(0.0f, 3.0f, 10.0f));
  // Starting an orbit switches the rig's own control off, so that following does not move the
  // camera as well.
  EXPECT_FALSE(entity().CameraControlEnabled());
  constexpr int kStepsPerCircle = 900;  // 360 degrees at 20 a second, 50 steps a second
  // A quarter is 225 steps of 0.4 degrees, 90 in all, which takes the offset from +z to +x at the
  // same height of 3.
  steps(kStepsPerCircle / 4);
  EXPECT_LT(glm::distance(object("Rig").position(), Vec3(10.0f, 3.0f, 0.0f)), 1e-2f) << "a quarter turn";
  EXPECT_LT(glm::distance(object("Rig").forward(), glm::normalize(Vec3(-10.0f, -3.0f, 0.0f))), 1e-3f)
      << "looking at the point";
  steps(kStepsPerCircle * 3 / 4);
  EXPECT_LT(glm::distance(object("Rig").position(), Vec3(0.0f, 3.0f, 10.0f)), 2e-2f) << "round once";
  EXPECT_TRUE(orbiter.orbiting);
}

TEST_F(CameraOrbiterTest, AnOrbitSetInTheSceneStartsAtTheStartStep) {
  build([](engine::Scene& s) {
    CameraOrbiter& orbiter = rig(s).object().addComponent<CameraOrbiter>();
    orbiter.orbiting = true;
    orbiter.orbitTargetPosition = {100.0f, 0.0f, 0.0f};
    orbiter.orbitOffset = {0.0f, 0.0f, 5.0f};
  });
  // No frame has been run by the test: the target at x = 100 plus the offset of 5 in z is already
  // applied.
  EXPECT_EQ(object("Rig").position(), Vec3(100.0f, 0.0f, 5.0f));
}

TEST_F(CameraOrbiterTest, TheDeathCameraOrbitsTheWreckOfTheVehicleItFollowed) {
  build([this](engine::Scene& s) {
    CameraTarget& t = target(s, "Ship");
    t.object().addComponent<Vehicle>();
    anchor(s, t, "Chase", view("Exterior"), {});
    target(s, "Crate").object().addComponent<Vehicle>();
    VehicleCamera& r = rig<VehicleCamera>(s);
    r.object().addComponent<VehicleDeathCameraController>();
  });
  auto& death = component<VehicleDeathCameraController>("Rig");
  auto& rigCamera = component<VehicleCamera>("Rig");
  rigCamera.SetVehicle(&component<Vehicle>("Ship"));
  // Changing the vehicle has to let go of the first one, or the ship's end below would start an
  // orbit.
  rigCamera.SetVehicle(&component<Vehicle>("Crate"));
  EXPECT_EQ(death.TargetVehicle(), &component<Vehicle>("Crate"));
  component<Vehicle>("Ship").Destroy();
  EXPECT_FALSE(death.orbiting) << "no longer the one followed";
  // Moved after it was taken on, so the result shows that the orbit uses the place where the
  // vehicle was destroyed: z = 50 plus the default offset of 3 up and 10 along z gives (0, 3, 60).
  object("Crate").setPosition({0.0f, 0.0f, 50.0f});
  component<Vehicle>("Crate").Destroy();
  EXPECT_TRUE(death.orbiting);
  EXPECT_EQ(object("Rig").position(), Vec3(0.0f, 3.0f, 60.0f));
}

}  // namespace
}  // namespace game::zeltra
