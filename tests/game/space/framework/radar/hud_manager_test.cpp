/*
 * Checks that a HUDManager on a vehicle switches on the HUD elements below it, updates them while
 * they are activated and hands them its camera. SetUp() builds the ship, and the tests run frames
 * and compare how often the counting elements were updated.
 */
#include "game/space/framework/radar/hud_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// Counts its HUD updates.
class CountedHud : public engine::ComponentOf<CountedHud, HUDComponent> {
 public:
  int updates = 0;
  void OnUpdateHUD() override { ++updates; }
};

// A vehicle whose HUD holds two counted elements (one switched off in the scene) and a cursor.
class HUDManagerTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.addComponent<Vehicle>();
      ship.addComponent<HUDManager>();
      s.createObject("Speed", &ship).addComponent<CountedHud>();
      engine::SceneObject& off = s.createObject("Boxes", &ship);
      // This element also updates itself, so its count runs ahead of that of Speed, which depends
      // on the manager.
      off.addComponent<CountedHud>().updateIndividuallyEveryFrame = true;
      // Switched off before the scene starts, so a manager that looked for active objects alone
      // would miss it.
      off.setActive(false);
      s.createObject("Cursor", &ship).addComponent<HUDCursor>();
    });
  }
  CountedHud& hud(const char* name) { return component<CountedHud>(name); }
  HUDManager& manager() { return component<HUDManager>("Ship"); }
};

TEST_F(HUDManagerTest, TheHudSwitchesOnAtStartUpdatesItsElementsLateAndGoesDarkWithItsVehicle) {
  frames(1);
  EXPECT_TRUE(manager().Activated());
  EXPECT_TRUE(object("Boxes").activeSelf()) << "switched-off elements are collected and switched on";
  frames(2);
  // One frame above and two here make exactly one update a frame.
  EXPECT_EQ(hud("Speed").updates, 3);
  // The manager accounts for three updates, so a fourth shows that the element also updated
  // itself.
  EXPECT_GE(hud("Boxes").updates, 4) << "updated by itself as well";

  hud("Speed").Deactivate();
  frames(1);
  EXPECT_EQ(hud("Speed").updates, 3) << "only activated elements are updated";

  component<Vehicle>("Ship").Destroy();
  EXPECT_FALSE(manager().Activated());
  EXPECT_FALSE(object("Boxes").activeSelf());
  // Counted after the vehicle is destroyed. Boxes is the stricter choice for this check, as its
  // own updates have to stop as well.
  const int updates = hud("Boxes").updates;
  frames(2);
  EXPECT_EQ(hud("Boxes").updates, updates);
}

TEST_F(HUDManagerTest, TheHudCameraReachesEveryCameraUserBelow) {
  engine::Camera& camera = scene().createObject("Eye").addComponent<engine::Camera>();
  // No frame runs before the checks, so the camera has to be handed on within this call.
  manager().SetHUDCamera(engine::Handle<engine::Camera>(&camera));
  EXPECT_EQ(hud("Speed").HUDCamera().get(), &camera);
  EXPECT_EQ(hud("Boxes").HUDCamera().get(), &camera);
  EXPECT_EQ(component<HUDCursor>("Cursor").m_Camera.get(), &camera);

  // Set before ParentToCamera(), which places the element at this offset from the camera.
  hud("Speed").parentToCameraOffset = {0.0f, 0.0f, 2.0f};
  hud("Speed").ParentToCamera();
  EXPECT_EQ(object("Speed").parent(), &camera.object());
  EXPECT_EQ(object("Speed").localPosition(), engine::Vec3(0.0f, 0.0f, 2.0f));
  // The element ends up without any parent; it does not return to the ship.
  hud("Speed").ClearParent();
  EXPECT_EQ(object("Speed").parent(), nullptr);
}

}  // namespace
}  // namespace game::zeltra
