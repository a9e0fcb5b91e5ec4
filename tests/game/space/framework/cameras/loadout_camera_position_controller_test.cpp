/*
 * Checks where the loadout menu's camera goes. One path is direct: DynamicZoomPosition places the
 * camera at once so that a vehicle fills a set share of the screen. The other runs each frame from
 * the menu's state: with a vehicle selected, the camera eases towards the selected mount during
 * module selection, or else towards the ship view's anchor. Until the needed selection is made it
 * stays where it is.
 */
#include "game/space/framework/cameras/loadout_camera_position_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/mesh.h"
#include "game/space/framework/hud/loadout_manager.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// Two opposite corners are enough, as only the bounds matter here; they have to be recalculated
// after the vertices are set.
std::shared_ptr<engine::Mesh> cube(float size) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float h = size * 0.5f;
  mesh->vertices = {{-h, -h, -h}, {h, h, h}};
  mesh->recalculateBounds();
  return mesh;
}

// A ship "Ship" at (10, 0, 0) with a 2-unit hull and a mount "Nose" 3 units ahead of it, a menu that
// has it on show, a menu camera "Eye" at the origin looking along +z with a 16:9 screen, and the ship
// view's anchor "Anchor" at (10, 2, -8) looking along +x.
class LoadoutCameraTest : public testing::SpaceFixture {
 protected:
  LoadoutCameraTest() {
    build([](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.setPosition({10.0f, 0.0f, 0.0f});
      Vehicle& vehicle = ship.addComponent<Vehicle>();
      s.createObject("Hull", &ship).addComponent<engine::MeshFilter>().mesh = cube(2.0f);
      engine::SceneObject& nose = s.createObject("Nose", &ship);
      nose.setLocalPosition({0.0f, 0.0f, 3.0f});
      nose.addComponent<ModuleMount>();

      LoadoutManager& menu = s.createObject("Menu").addComponent<LoadoutManager>();
      menu.displayVehicles = {engine::Handle<Vehicle>(&vehicle)};
      engine::SceneObject& eye = s.createObject("Eye");
      engine::Camera& camera = eye.addComponent<engine::Camera>();
      camera.setAspect(16.0f / 9.0f);
      engine::SceneObject& anchor = s.createObject("Anchor");
      anchor.setPosition({10.0f, 2.0f, -8.0f});
      anchor.setRotation(engine::lookRotation(engine::kRight));

      auto& controller = eye.addComponent<LoadoutCameraPositionController>();
      controller.m_Camera = engine::Handle<engine::Camera>(&camera);
      controller.loadoutManager = engine::Handle<LoadoutManager>(&menu);
      controller.vehicleViewAnchor = anchor.handle();
    });
    frames(1);
  }
  LoadoutManager& menu() { return component<LoadoutManager>("Menu"); }
  LoadoutCameraPositionController& controller() { return component<LoadoutCameraPositionController>("Eye"); }
  engine::Camera& camera() { return component<engine::Camera>("Eye"); }
  engine::SceneObject& eye() { return object("Eye"); }
  float distanceTo(engine::Vec3 p) { return glm::length(eye().position() - p); }
};

TEST_F(LoadoutCameraTest, WithTheDefaultsTheFramedShipSpansAThirdOfTheHeightWithItsCentreAtSixtyPercent) {
  controller().DynamicZoomPosition(&component<Vehicle>("Ship"));
  const engine::Vec3 centre = object("Ship").position();
  const engine::Vec3 seen = camera().worldToViewportPoint(centre);
  EXPECT_NEAR(seen.x, 0.5f, 1e-4f);
  EXPECT_NEAR(seen.y, 0.6f, 1e-4f);
  const float top = camera().worldToViewportPoint(centre + engine::kUp).y;
  const float bottom = camera().worldToViewportPoint(centre - engine::kUp).y;
  EXPECT_NEAR(top - bottom, 0.33f, 1e-4f) << "the 2-unit hull spans a third of the screen";
  // The depth follows from the share of the height: half the size, 1, divided by 0.33 and by the
  // tangent of 30 degrees, half the field of view, gives about 5.25 units.
  EXPECT_NEAR(seen.z, 1.0f / 0.33f / std::tan(glm::radians(30.0f)), 1e-3f);
}

TEST_F(LoadoutCameraTest, AnOffCentreMeshCountsTwiceItsDistanceOnlyWhenMeshPositionsAreConsidered) {
  object("Hull").setLocalPosition({1.5f, 0.0f, 0.0f});
  const float tanHalf = std::tan(glm::radians(30.0f));
  struct Case {
    bool consider;
    float size;
  };
  // The hull is 2 units wide and its middle is 1.5 off the ship's, so the size counted is 2 + 2 x
  // 1.5 = 5 and the depth about 13.1. With positions ignored the size stays 2 and the depth about
  // 5.25.
  for (const Case& c : {Case{true, 2.0f + 3.0f}, Case{false, 2.0f}}) {
    controller().considerMeshPositions = c.consider;
    controller().DynamicZoomPosition(&component<Vehicle>("Ship"));
    EXPECT_NEAR(camera().worldToViewportPoint(object("Ship").position()).z, c.size / 2.0f / 0.33f / tanHalf,
                1e-3f)
        << (c.consider ? "considered" : "ignored");
  }
}

TEST_F(LoadoutCameraTest, OnANarrowScreenTheShipIsFittedToTheWidth) {
  // At aspect 0.5 the view is half as wide as it is high, so the width is the tighter side and
  // must get the 0.33 share; fitted to the height, the hull would span 0.66 of the width.
  camera().setAspect(0.5f);
  controller().targetCenterViewportPosition = {0.5f, 0.5f};
  controller().DynamicZoomPosition(&component<Vehicle>("Ship"));
  const engine::Vec3 centre = object("Ship").position();
  const float right = camera().worldToViewportPoint(centre + engine::kRight).x;
  const float left = camera().worldToViewportPoint(centre - engine::kRight).x;
  EXPECT_NEAR(right - left, 0.33f, 1e-4f);
}

TEST_F(LoadoutCameraTest, ChoosingModulesTheCameraClosesOnTheSelectedMountAndLooksAtIt) {
  menu().selectedVehicleIndex = 0;
  menu().menuState = LoadoutMenuState::ModuleSelection;
  frames(10);
  EXPECT_EQ(eye().position(), engine::Vec3(0.0f)) << "no mount selected yet";

  menu().selectedModuleMountIndex = 0;
  const engine::Vec3 goal{10.0f, 0.0f, 7.0f};  // 4 units beyond the mount, away from the ship
  const float before = distanceTo(goal);
  frames(1);
  // The start is about 12.21 units from the goal, so one frame leaves about 11.44.
  EXPECT_NEAR(distanceTo(goal), before * (1.0f - 4.0f / 64.0f), 1e-3f) << "a sixteenth of the way a frame";
  // Each frame leaves 15/16 of the gap, so the camera only comes closer and closer; after 400
  // frames the rest is far below the tolerance.
  frames(400);
  EXPECT_NEAR(distanceTo(goal), 0.0f, 1e-3f);
  // The mount is at z = 3 and the camera at z = 7, so looking at it means looking along -z.
  EXPECT_NEAR(glm::dot(eye().forward(), engine::Vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f) << "facing the mount";
}

TEST_F(LoadoutCameraTest, OtherwiseItSettlesOnTheShipViewAnchorOnceAShipIsSelected) {
  frames(10);
  EXPECT_EQ(eye().position(), engine::Vec3(0.0f)) << "no ship selected";
  menu().selectedVehicleIndex = 0;
  frames(400);
  EXPECT_NEAR(distanceTo({10.0f, 2.0f, -8.0f}), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(eye().forward(), engine::kRight), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game::zeltra
