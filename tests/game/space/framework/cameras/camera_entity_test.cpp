/*
 * Checks the camera rig: which view target it selects, how it moves towards it, and which events
 * it raises on the way. Setting a camera target selects one of the target's anchors and puts the
 * rig there at once; after that the rig closes a share of the distance in the physics step for
 * targets with a body and in the frame step for the others. Late locks, parenting to the anchor,
 * collision and an accepting controller each change that path. ship() builds the common scene, and
 * its event list is filled by the rig and by some of the tests.
 */
#include "game/space/framework/cameras/camera_entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/space/framework/cameras/camera_controller.h"
#include "game/space/framework/cameras/camera_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;
using Events = std::vector<std::string>;

// "Ship" with three anchors: "Chase" and "Far" (exterior) and "Seat" (interior), in that order; the rig
// starts on the ship unless told otherwise.
class CameraEntityTest : public testing::CameraFixture {
 protected:
  // Builds the common scene. `more` runs last, when the ship, its anchors and the rig exist, so it
  // can look up "Rig" or change an anchor before the scene starts. With `start` false the rig has
  // no target until the test sets one, which tests of the first selection's events need.
  void ship(bool rigidBody = false, bool start = true,
            const std::function<void(engine::Scene&, CameraTarget&)>& more = {}) {
    build([&, rigidBody, start](engine::Scene& s) {
      CameraTarget& t = target(s, "Ship", rigidBody);
      // The indexes are given explicitly because anchors with equal indexes end up in reverse
      // order; 0, 1, 2 keep the order Chase, Far, Seat that the cycling tests count on.
      anchor(s, t, "Chase", view("Exterior"), {0.0f, 2.0f, -8.0f}, 0);
      anchor(s, t, "Far", view("Exterior"), {0.0f, 6.0f, -30.0f}, 1);
      anchor(s, t, "Seat", view("Interior"), {0.0f, 0.5f, 0.0f}, 2);
      CameraEntity& r = rig(s);
      if (start) r.startingCameraTarget = engine::Handle<CameraTarget>(&t);
      if (more) more(s, t);
    });
    // Subscribed after the build, so a selection made at the start of the scene is not in events_.
    entity().onCameraTargetChanged.subscribe(
        [this](CameraTarget* t) { events_.push_back("target " + (t ? t->object().name() : "none")); });
    entity().onCameraViewTargetChanged.subscribe(
        [this](CameraViewTarget* v) { events_.push_back("view " + v->object().name()); });
  }
  CameraTarget& shipTarget() { return component<CameraTarget>("Ship"); }
  CameraViewTarget& viewTarget(const std::string& name) { return component<CameraViewTarget>(name); }

  Events events_;
};

TEST_F(CameraEntityTest, StartsOnTheFirstViewTargetAndCyclesRoundBothWays) {
  ship();
  EXPECT_EQ(current(), "Chase");
  EXPECT_EQ(object("Rig").position(), Vec3(0.0f, 2.0f, -8.0f)) << "placed on the anchor at once";
  Events seen;
  // Three steps forward from "Chase" go through the whole list and back to the beginning; the one
  // step back then wraps from the first entry to the last.
  for (int i = 0; i < 3; ++i) {
    entity().CycleCameraView(true);
    seen.push_back(current());
  }
  entity().CycleCameraView(false);
  seen.push_back(current());
  EXPECT_EQ(seen, (Events{"Far", "Seat", "Chase", "Seat"}));
}

TEST_F(CameraEntityTest, FromAViewTargetOutsideTheListForwardGivesTheFirstAndBackwardTheLast) {
  ship(false, true, [this](engine::Scene& s, CameraTarget&) {
    anchor(s, target(s, "Buoy"), "Mark", view("Exterior"), {});
  });
  for (const bool forward : {true, false}) {
    // "Mark" belongs to another target, so it has no place in the ship's list to count from. It is
    // selected again in each round, since cycling has already moved the rig back to an anchor of
    // the ship.
    entity().SetCameraViewTarget(&viewTarget("Mark"));
    entity().CycleCameraView(forward);
    EXPECT_EQ(current(), forward ? "Chase" : "Seat");
  }
}

TEST_F(CameraEntityTest, SetViewPicksTheFirstOfItsKindOrTheFirstWithAWarning) {
  ship();
  entity().SetView(view("Interior"));
  EXPECT_EQ(current(), "Seat");
  entity().SetView(view("Exterior"));
  EXPECT_EQ(current(), "Chase");
  // Moves to the seat first, so that falling back to "Chase" for the unknown kind is a visible
  // change and not just the view left from before.
  entity().SetView(view("Interior"));
  entity().SetView(view("Gunner"));
  EXPECT_EQ(current(), "Chase");
  EXPECT_EQ(logCount("No CameraViewTarget found for Camera View type Gunner (camera view). Defaulting to "
                     "Exterior (camera view)"),
            1);
  entity().SetView(nullptr);
  EXPECT_EQ(current(), "Chase") << "no view selects nothing";
}

TEST_F(CameraEntityTest, ATargetWithoutViewTargetsIsFollowedWithWarningsAndNoView) {
  ship(false, false, [](engine::Scene& s, CameraTarget&) { target(s, "Crate"); });
  entity().SetCameraTarget(&component<CameraTarget>("Crate"));
  EXPECT_EQ(logCount(CameraEntity::kNoViewTargetsWarning), 1);
  EXPECT_EQ(entity().CurrentViewTarget(), nullptr);
  // With no view targets there is nothing to fall back on either, so asking for a view gives its
  // own warning and leaves the current view target null.
  entity().SetView(view("Exterior"));
  EXPECT_EQ(logCount(CameraEntity::kNoViewTargetToSelectWarning), 1);
  entity().CycleCameraView(true);
  EXPECT_EQ(entity().CurrentViewTarget(), nullptr);
}

TEST_F(CameraEntityTest, TheSameTargetAgainDoesNothingAndNoTargetDetachesWithoutAnEvent) {
  ship(false, false);
  Events followed;
  shipTarget().onCameraStoppedFollowing.subscribe([&] { followed.push_back("stopped"); });
  entity().SetCameraTarget(&shipTarget());
  // The view target is chosen before the target's event goes out, so a listener to
  // onCameraTargetChanged already finds the new view in place.
  EXPECT_EQ(events_, (Events{"view Chase", "target Ship"}));
  entity().SetCameraTarget(&shipTarget());
  EXPECT_EQ(events_.size(), 2u) << "the same target again raises nothing";

  entity().SetCameraViewTarget(&viewTarget("Seat"));
  // The flag takes effect on selection, not when it is set. Selecting the seat a second time is
  // therefore needed to parent the rig, and it shows that the same view target is not skipped as
  // the same camera target is.
  viewTarget("Seat").parentCameraOnSelected = true;
  entity().SetCameraViewTarget(&viewTarget("Seat"));
  EXPECT_EQ(object("Rig").parent(), &object("Seat"));
  events_.clear();
  entity().SetCameraTarget(nullptr);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(followed, Events{"stopped"});
  EXPECT_EQ(object("Rig").parent(), nullptr);
  EXPECT_EQ(shipTarget().CameraEntity(), nullptr);
  EXPECT_EQ(current(), "Seat") << "keeps its view target, but nothing follows";
  // The seat moves along as a child of the ship. The rig would go with it if it were still
  // parented or still following, so an unchanged position rules out both.
  object("Ship").setPosition({50.0f, 0.0f, 0.0f});
  const Vec3 at = object("Rig").position();
  frames(2);
  EXPECT_EQ(object("Rig").position(), at);
}

struct FollowCase {
  const char* name;
  bool rigidBody;
  std::vector<float> xAfterEachFrame;  // the chase anchor moves to x = 10 before the first frame
};

class Following : public CameraEntityTest, public ::testing::WithParamInterface<FollowCase> {};

// Frames of 1/64 s: the physics step (every 0.02 s) comes in the second frame, not the first.
TEST_P(Following, ClosesItsShareOfTheWayPerStepInThePhysicsStepForBodiesAndThePerFrameStepOtherwise) {
  ship(GetParam().rigidBody);
  // The rig is already at x = 0 on the old anchor position, so what is measured from here on is
  // the follow alone.
  viewTarget("Chase").object().setPosition({10.0f, 2.0f, -8.0f});
  std::vector<float> xs;
  for (std::size_t i = 0; i < GetParam().xAfterEachFrame.size(); ++i) {
    frames(1);
    xs.push_back(object("Rig").position().x);
  }
  ASSERT_EQ(xs.size(), GetParam().xAfterEachFrame.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], GetParam().xAfterEachFrame[i], 1e-4f) << i;
}

// Each step covers 0.4 of what is left: 10 becomes 6, 3.6 and 2.16 to go, so x is 4, 6.4 and 7.84.
// With a body the first frame adds up to only 0.0156 s, short of the 0.02 s step, so x stays 0.
// The second reaches 0.0313 s and runs one step, and the remaining 0.0113 s plus the third frame
// gives another.
INSTANTIATE_TEST_SUITE_P(Cases, Following,
                         ::testing::Values(FollowCase{"WithoutABody", false, {4.0f, 6.4f, 7.84f}},
                                           FollowCase{"WithABody", true, {0.0f, 4.0f, 6.4f}}),
                         [](const ::testing::TestParamInfo<FollowCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(CameraEntityTest, TheLateLocksPinPositionForwardAndUpright) {
  ship();
  CameraViewTarget& chase = viewTarget("Chase");
  chase.lockPosition = true;
  chase.lockCameraUpright = true;
  chase.object().setEulerAngles({0.0f, 90.0f, 30.0f});  // turned right and rolled
  object("Ship").setPosition({0.0f, 0.0f, 40.0f});
  // One frame is enough for an exact match, where the ordinary follow would have covered only part
  // of the way. The locks are applied after it and overrule its result.
  frames(1);
  EXPECT_EQ(object("Rig").position(), chase.object().position());
  EXPECT_LT(glm::distance(object("Rig").forward(), chase.object().forward()), 1e-5f);
  EXPECT_NEAR(object("Rig").right().y, 0.0f, 1e-5f) << "no roll left";
}

TEST_F(CameraEntityTest, AViewTargetThatParentsTheRigCarriesItEvenWithControlOff) {
  ship();
  // Set before SetView, since the rig is parented when the view target is selected.
  viewTarget("Seat").parentCameraOnSelected = true;
  entity().SetView(view("Interior"));
  entity().CameraControlEnabled(false);
  object("Ship").setPosition({100.0f, 0.0f, 0.0f});
  frames(1);
  // The seat's own offset of 0.5 up is added to the ship's x = 100. Nothing follows with control
  // off, so it is the parenting that brings the rig here.
  EXPECT_EQ(object("Rig").position(), Vec3(100.0f, 0.5f, 0.0f));
  entity().CycleCameraView(true);
  EXPECT_EQ(object("Rig").parent(), nullptr) << "another view lets go";
}

TEST_F(CameraEntityTest, SelectingRaisesTheAnchorsEventThenTheRigs) {
  ship(false, false);
  // Both handlers write to the same list, which is what makes the order of the anchor's event and
  // the rig's event comparable.
  viewTarget("Far").onSelected.subscribe([this] { events_.push_back("Far selected"); });
  entity().SetCameraTarget(&shipTarget());
  entity().CycleCameraView(true);
  EXPECT_EQ(events_, (Events{"view Chase", "target Ship", "Far selected", "view Far"}));
}

TEST_F(CameraEntityTest, AStartingViewChoosesTheFirstView) {
  build([this](engine::Scene& s) {
    CameraTarget& t = target(s, "Ship");
    anchor(s, t, "Chase", view("Exterior"), {});
    anchor(s, t, "Seat", view("Interior"), {});
    CameraEntity& r = rig(s);
    // Both starting values are set in the builder, because the rig takes on its target and picks
    // its view when the scene starts.
    r.startingView = engine::Handle<CameraView>(view("Interior"));
    r.startingCameraTarget = engine::Handle<CameraTarget>(&t);
  });
  EXPECT_EQ(current(), "Seat");
  EXPECT_EQ(entity().CurrentView(), view("Interior"));
}

// A controller that takes every target and puts the rig on the last view target.
class TakeOver : public engine::ComponentOf<TakeOver, CameraController> {
 public:
  // Stands for the controller's answer to a new target; a test can change it between two targets
  // to hand the following back to the rig.
  bool accept = true;
  bool Initialize(CameraTarget& /*target*/) override { return accept; }
};

TEST_F(CameraEntityTest, WhileAControllerTakesTheTargetTheRigsOwnFollowingStaysOff) {
  ship(false, false, [](engine::Scene& s, CameraTarget&) {
    target(s, "Other");
    s.createObject("Controller", &*s.find("Rig")).addComponent<TakeOver>();
  });
  TakeOver& controller = component<TakeOver>("Controller");
  // With the controller disabled nothing of its own moves the rig, so a movement in the next frame
  // could only come from the rig's own following, which must be off.
  controller.ControllerEnabled(false);  // the controller itself stands still
  entity().SetCameraTarget(&shipTarget());
  EXPECT_TRUE(entity().ControllerOverriding());
  EXPECT_EQ(current(), "Chase") << "chosen by the controller";
  viewTarget("Chase").object().setPosition({10.0f, 2.0f, -8.0f});
  frames(1);
  EXPECT_EQ(object("Rig").position().x, 0.0f);

  controller.accept = false;
  // The detour over "Other" is needed because setting the same target again does nothing. Only a
  // real change asks the controller again, which now declines.
  entity().SetCameraTarget(&component<CameraTarget>("Other"));
  entity().SetCameraTarget(&shipTarget());
  EXPECT_FALSE(entity().ControllerOverriding());
  viewTarget("Chase").object().setPosition({20.0f, 2.0f, -8.0f});
  frames(1);
  // Taking the ship on again put the rig on the anchor at x = 10. The anchor then moved to 20, and
  // 0.4 of the remaining 10 gives 14.
  EXPECT_NEAR(object("Rig").position().x, 14.0f, 1e-4f) << "the rig follows by itself again";
}

struct WallCase {
  const char* name;
  std::function<void(engine::Scene&, CameraTarget&)> place;
  float rigZ;  // after one physics step
};

class CameraCollision : public CameraEntityTest, public ::testing::WithParamInterface<WallCase> {};

// Makes a box 1 deep, centred at z relative to its parent, or in the world without one. The face
// towards the ship is thus at z + 0.5, and a wall at -5 stops the rig at -4.5.
engine::SceneObject& box(engine::Scene& s, const std::string& name, engine::SceneObject* parent, float z,
                         bool trigger = false) {
  engine::SceneObject& o = s.createObject(name, parent);
  o.setLocalPosition({0.0f, 0.0f, z});
  o.addComponent<engine::BoxCollider>(Vec3(10.0f, 10.0f, 1.0f)).setTrigger(trigger);
  return o;
}

// The anchor sits 10 behind the ship with a strength of 1, so the follow puts the rig there every step.
TEST_P(CameraCollision, PullsTheRigInFrontOfSolidThingsOnly) {
  ship(true, true, [](engine::Scene& s, CameraTarget& t) {
    // Puts the first anchor, "Chase", on the z axis, so the line from the ship to the rig runs
    // through the middle of the boxes. It happens before the start, so the rig begins at -10.
    t.object().getComponentInChildren<CameraViewTarget>()->object().setLocalPosition({0.0f, 0.0f, -10.0f});
    GetParam().place(s, t);
  });
  viewTarget("Chase").positionFollowStrength = 1.0f;
  // Two frames of 1/64 s are 0.031 s, which contains one physics step of 0.02 s; a single frame
  // would contain none.
  frames(2);
  EXPECT_NEAR(object("Rig").position().z, GetParam().rigZ, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraCollision,
    ::testing::Values(
        WallCase{"OpenSpace", [](engine::Scene&, CameraTarget&) {}, -10.0f},
        WallCase{"Wall", [](engine::Scene& s, CameraTarget&) { box(s, "Wall", nullptr, -5.0f); }, -4.5f},
        WallCase{"Trigger", [](engine::Scene& s, CameraTarget&) { box(s, "Zone", nullptr, -5.0f, true); },
                 -10.0f},
        WallCase{"ItsOwnPart",
                 [](engine::Scene& s, CameraTarget& ship) { box(s, "Tail", &ship.object(), -5.0f); }, -10.0f},
        WallCase{"AWallBehindItsOwnPart",
                 [](engine::Scene& s, CameraTarget& ship) {
                   // The ship's own part comes first on the way to the rig and has to be passed
                   // over without ending the search. The wall behind it still counts, and its near
                   // face is at -7 + 0.5 = -6.5.
                   box(s, "Tail", &ship.object(), -3.0f);
                   box(s, "Wall", nullptr, -7.0f);
                 },
                 -6.5f},
        WallCase{"CollisionOff",
                 [](engine::Scene& s, CameraTarget&) {
                   box(s, "Wall", nullptr, -5.0f);
                   // Switched off through the scene's own lookup, as the rig was created before
                   // this function is called.
                   s.find("Rig")->getComponent<CameraEntity>()->CameraCollisionEnabled(false);
                 },
                 -10.0f}),
    [](const ::testing::TestParamInfo<WallCase>& row) { return std::string(row.param.name); });

TEST_F(CameraEntityTest, TheFieldOfViewIsTheMainCamerasAndTheDefaultWhatItWasAtCreation) {
  ship();
  EXPECT_EQ(entity().MainCamera(), &component<engine::Camera>("Eye"));
  // The change goes to the camera on "Eye", while the default stays at the 60 that the fixture
  // gave it, so there is a value to go back to.
  entity().SetFieldOfView(75.0f);
  EXPECT_EQ(component<engine::Camera>("Eye").fieldOfView, 75.0f);
  EXPECT_EQ(entity().DefaultFieldOfView(), 60.0f);
}

}  // namespace
}  // namespace game::zeltra
