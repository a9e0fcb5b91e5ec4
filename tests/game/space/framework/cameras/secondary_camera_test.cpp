/*
 * Checks that a secondary camera takes over the main camera's field of view only while the setting
 * for the current view asks for it.
 */
#include "game/space/framework/cameras/secondary_camera.h"

#include <gtest/gtest.h>

#include "game/space/framework/cameras/camera_fixture.h"

namespace game::zeltra {
namespace {

class SecondaryCameraTest : public testing::CameraFixture {};

TEST_F(SecondaryCameraTest, CopiesTheMainFieldOfViewOnlyInTheViewsItNames) {
  build([this](engine::Scene& s) {
    CameraTarget& t = target(s, "Ship");
    anchor(s, t, "Chase", view("Exterior"), {});
    anchor(s, t, "Seat", view("Interior"), {}, 1);
    CameraEntity& r = rig(s);
    engine::SceneObject& overlay = s.createObject("Overlay", &r.object());
    overlay.addComponent<engine::Camera>().fieldOfView = 40.0f;
    auto& secondary = overlay.addComponent<SecondaryCamera>();
    // Both views are listed with opposite flags, so the change of view alone decides the outcome.
    secondary.viewSettings = {{engine::Handle<CameraView>(view("Interior")), true},
                              {engine::Handle<CameraView>(view("Exterior")), false}};
    r.secondaryCameras = {engine::Handle<SecondaryCamera>(&secondary)};
    r.startingCameraTarget = engine::Handle<CameraTarget>(&t);
  });
  engine::Camera& overlay = component<engine::Camera>("Overlay");
  // The main camera gets 70 while the overlay starts with 40, so the value read tells whether it
  // was copied. A frame runs before each reading.
  entity().SetFieldOfView(70.0f);
  frames(1);
  EXPECT_EQ(overlay.fieldOfView, 40.0f) << "the exterior view keeps its own";
  entity().SetView(view("Interior"));
  frames(1);
  EXPECT_EQ(overlay.fieldOfView, 70.0f);
}

}  // namespace
}  // namespace game::zeltra
