/*
 * Checks how a CameraViewParenter moves scene objects between parents as the camera changes view.
 * The fixture builds a ship with an exterior and an interior view, and three items that act on two
 * objects; the tests then change the view through the camera entity, or call the parenter
 * directly, and read back parents and placements. An item acts only in the views it lists, so
 * where an object ends up depends on the views gone through before.
 */
#include "game/space/framework/cameras/camera_view_parenter.h"

#include <gtest/gtest.h>

#include "game/space/framework/cameras/camera_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A ship whose "Screen" goes to the camera in the interior view, and a "Frame" that goes to the ship's
// "Mast" in the exterior view and to no parent in the interior one.
class CameraViewParenterTest : public testing::CameraFixture {
 protected:
  void world(bool withEntity = true) {
    build([this, withEntity](engine::Scene& s) {
      CameraTarget& t = target(s, "Ship");
      anchor(s, t, "Chase", view("Exterior"), {0.0f, 2.0f, -8.0f});
      anchor(s, t, "Seat", view("Interior"), {0.0f, 0.5f, 0.0f}, 1);
      engine::SceneObject& mast = s.createObject("Mast", &t.object());
      mast.setLocalPosition({0.0f, 5.0f, 0.0f});
      engine::SceneObject& screen = s.createObject("Screen", &t.object());
      engine::SceneObject& frame = s.createObject("Frame", &t.object());
      auto& parenter = t.object().addComponent<CameraViewParenter>();
      CameraViewParentingItem toCamera;
      toCamera.m_Transform = screen.handle();
      toCamera.cameraViews = {engine::Handle<CameraView>(view("Interior"))};
      toCamera.parentType = CameraViewParentType::Camera;
      toCamera.localPosition = {0.0f, -0.2f, 0.6f};
      toCamera.setLocalScale = true;
      toCamera.localScale = Vec3(0.5f);
      CameraViewParentingItem toMast;
      toMast.m_Transform = frame.handle();
      toMast.cameraViews = {engine::Handle<CameraView>(view("Exterior"))};
      toMast.parentTransform = mast.handle();
      toMast.localRotationEulerAngles = {0.0f, 90.0f, 0.0f};
      // The copy keeps the frame as its object and the mast as its parentTransform, so the None
      // type alone has to leave the frame without a parent. With both placement switches off it
      // asks for no new position or rotation.
      CameraViewParentingItem loose = toMast;
      loose.cameraViews = {engine::Handle<CameraView>(view("Interior"))};
      loose.parentType = CameraViewParentType::None;
      loose.setLocalPosition = false;
      loose.setLocalRotation = false;
      parenter.cameraViewParentingItems = {toCamera, toMast, loose};
      // Without the rig there is no camera object to parent to, which is the case the second test
      // needs.
      if (withEntity) rig(s);
    });
  }
  CameraViewParenter& parenter() { return component<CameraViewParenter>("Ship"); }
};

TEST_F(CameraViewParenterTest, AnItemGoesToTheCameraInItsViewAndStaysThereInAViewItDoesNotList) {
  world();
  entity().SetCameraTarget(&component<CameraTarget>("Ship"));
  EXPECT_EQ(object("Frame").parent(), &object("Mast")) << "the first view is the exterior one";
  EXPECT_EQ(object("Frame").localEulerAngles().y, 90.0f);
  entity().SetView(view("Interior"));
  EXPECT_EQ(object("Screen").parent(), &object("Eye"));
  EXPECT_EQ(object("Screen").localPosition(), Vec3(0.0f, -0.2f, 0.6f));
  EXPECT_EQ(object("Screen").localScale(), Vec3(0.5f));
  EXPECT_EQ(object("Frame").parent(), nullptr);
  // Going back is the telling step: the frame's exterior item applies again, while no item lists
  // the screen for this view, so nothing takes it off the camera.
  entity().SetView(view("Exterior"));
  EXPECT_EQ(object("Screen").parent(), &object("Eye")) << "the exterior view does not list it";
  EXPECT_EQ(object("Frame").parent(), &object("Mast"));
}

TEST_F(CameraViewParenterTest, WithoutAnEntityACameraItemKeepsItsParentButTakesItsPlacement) {
  world(false);
  parenter().OnCameraViewChanged(view("Interior"));
  EXPECT_EQ(object("Screen").parent(), &object("Ship"));
  EXPECT_EQ(object("Screen").localPosition(), Vec3(0.0f, -0.2f, 0.6f));
}

TEST_F(CameraViewParenterTest, AnEntityThatStopsFollowingNoLongerMovesTheItems) {
  world();
  entity().SetCameraTarget(&component<CameraTarget>("Ship"));
  entity().SetCameraTarget(nullptr);
  // The parenter must have let go of the entity by now: if it still listened, selecting the
  // interior seat would put the screen under "Eye".
  entity().SetCameraViewTarget(&component<CameraViewTarget>("Seat"));
  EXPECT_EQ(object("Screen").parent(), &object("Ship"));
}

}  // namespace
}  // namespace game::zeltra
