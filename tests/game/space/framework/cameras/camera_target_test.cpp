/*
 * Checks the side of the camera that belongs to the followed object: the order of its view
 * targets, and whom it tells when a camera comes or goes. SetCamera first informs the users found
 * below the target and then raises the target's own events; passing null runs through the same
 * sequence with empty values. Users and events write to one shared list, so a test can compare the
 * complete order.
 */
#include "game/space/framework/cameras/camera_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/cameras/camera_fixture.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

class EntityUser : public engine::ComponentOf<EntityUser>, public ICameraEntityUser {
 public:
  // Points to the test's list and has to be set before a camera is assigned, as it is used without
  // a check.
  Events* heard = nullptr;
  void SetCameraEntity(CameraEntity* e) override {
    heard->push_back(e != nullptr ? "user: rig" : "user: none");
  }
};

class CameraTargetTest : public testing::CameraFixture {};

TEST_F(CameraTargetTest, ViewTargetsSortByIndexAndEqualIndexesEndInReverseHierarchyOrder) {
  build([this](engine::Scene& s) {
    CameraTarget& ship = target(s, "Ship");
    anchor(s, ship, "Two", view("A"), {}, 2);
    anchor(s, ship, "Zero", view("A"), {}, 0);
    anchor(s, ship, "One", view("A"), {}, 1);
    CameraTarget& pair = target(s, "Pair");
    // The two anchors with index 0 come out as "Second", "First", the reverse of their creation,
    // while "Later" stays behind them with its 5. Anchors that need a definite order should have
    // different indexes.
    anchor(s, pair, "First", view("A"), {}, 0);
    anchor(s, pair, "Second", view("A"), {}, 0);
    anchor(s, pair, "Later", view("A"), {}, 5);
  });
  EXPECT_EQ(order(component<CameraTarget>("Ship")), (std::vector<std::string>{"Zero", "One", "Two"}));
  EXPECT_EQ(order(component<CameraTarget>("Pair")), (std::vector<std::string>{"Second", "First", "Later"}));
}

TEST_F(CameraTargetTest, SetCameraTellsItsUsersInactiveOnesTooThenRaisesItsEvents) {
  Events heard;
  build([&](engine::Scene& s) {
    CameraTarget& ship = target(s, "Ship");
    engine::SceneObject& screen = s.createObject("Screen", &ship.object());
    screen.addComponent<EntityUser>().heard = &heard;
    // Switched off on purpose: a search that skipped inactive objects would miss this user, and
    // the "user" entries would be absent from the list.
    screen.setActive(false);
    // The rig gets no starting target, so nothing is recorded before the test calls SetCamera
    // itself.
    rig(s);
    ship.onCameraEntityTargeting.subscribe(
        [&](CameraEntity* e) { heard.push_back(e ? "entity" : "no entity"); });
    ship.onCameraTargeting.subscribe([&](engine::Camera* c) {
      heard.push_back(c != nullptr ? "camera " + c->object().name() : "no camera");
    });
    ship.onCameraFollowing.subscribe([&] { heard.push_back("following"); });
    ship.onCameraStoppedFollowing.subscribe([&] { heard.push_back("stopped"); });
  });
  CameraTarget& ship = component<CameraTarget>("Ship");
  EXPECT_EQ(ship.LookTarget(), &object("Ship")) << "its own object unless set";
  ship.SetCamera(&entity());
  EXPECT_EQ(ship.CameraEntity(), &entity());
  ship.SetCamera(nullptr);
  EXPECT_EQ(heard, (Events{"user: rig", "entity", "camera Eye", "following", "user: none", "no entity",
                           "no camera", "stopped"}));
}

TEST_F(CameraTargetTest, AViewTargetWithoutAViewSaysSo) {
  // The missing view is reported while the scene is built, without a rig and without the anchor
  // being selected.
  build([](engine::Scene& s) { anchor(s, target(s, "Ship"), "Seat", nullptr, {}); });
  EXPECT_EQ(logCount(CameraViewTarget::kNoViewWarning), 1);
}

}  // namespace
}  // namespace game::zeltra
