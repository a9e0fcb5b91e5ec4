/*
 * Checks where a fighter's aim controller points its guns, which radar target it selects, and when
 * the cursor changes colour. The fixture builds the fighter with its helpers and the targets a
 * test asks for. A test then changes the scene or the selection, steps a frame so the controller
 * works out a new aim, and reads the point recorded by the gun and the colour of the cursor. Line
 * of sight is also asked for directly, with points placed close to a wall's near face.
 */
#include "game/space/framework/weapons/aim_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Where a weapon was last told to aim.
class AimRecorder : public engine::ComponentOf<AimRecorder>, public IAimer {
 public:
  std::vector<engine::Vec3> aims;
  // Keeps the aims in the order they arrive, so the last one is where the guns point now.
  void Aim(engine::Vec3 aimPosition) override { aims.push_back(aimPosition); }
  void ClearAim() override {}
};

// Gives a point in the horizontal plane, turned from +z towards +x. With the fighter at the
// origin, the angle is exactly how far the target lies off its nose: 0 degrees at 500 gives (0, 0,
// 500).
engine::Vec3 offAxis(float degrees, float distance) {
  return {distance * std::sin(degrees * kRadiansPerDegree), 0.0f,
          distance * std::cos(degrees * kRadiansPerDegree)};
}

// A fighter at the origin looking along +z, with a radar, a selector, a weapons manager without guns, a
// grey cursor colour and one recording aimer; targets are small bodies put on the radar by the test.
class AimControllerTest : public testing::SpaceFixture {
 protected:
  struct Target {
    const char* name;
    engine::Vec3 at;
  };
  // The extra step runs last in the build, after the targets are in place. One frame has already
  // passed on return, so a controller may have selected a target and coloured the cursor before
  // the test does anything.
  AimController& fighter(const std::vector<Target>& targets,
                         const std::function<void(engine::Scene&)>& extra = {}) {
    build([targets, extra](engine::Scene& s) {
      s.createObject("Radar").addComponent<TrackableSceneManager>();
      engine::SceneObject& ship = s.createObject("Fighter");
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      ship.addComponent<engine::SphereCollider>(2.0f);
      ship.addComponent<Vehicle>();
      auto& aim = ship.addComponent<AimController>();
      aim.aimOrigin = ship.handle();
      aim.m_Body = engine::Handle<engine::Rigidbody>(ship.getComponent<engine::Rigidbody>());
      aim.tracker = engine::Handle<Tracker>(&ship.addComponent<Tracker>());
      aim.weapons = engine::Handle<Weapons>(&ship.addComponent<Weapons>());
      aim.targetSelector =
          engine::Handle<TargetSelector>(&s.createObject("Selector", &ship).addComponent<TargetSelector>());
      engine::SceneObject& cursor = s.createObject("Cursor");
      auto& colours = cursor.addComponent<UIColorManager>();
      auto& image = cursor.addComponent<engine::Image>();
      // Neither the red nor the white that the controller uses, so grey shows a cursor it has not
      // touched.
      image.color = kGrey;
      UIColorElement element;
      element.image = engine::Handle<engine::Image>(&image);
      colours.elements = {element};
      aim.hudCursorColorManager = engine::Handle<UIColorManager>(&colours);
      aim.aimers.emplace_back(&s.createObject("Gun", &ship).addComponent<AimRecorder>());
      for (const Target& t : targets) {
        engine::SceneObject& o = s.createObject(t.name);
        o.setPosition(t.at);
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        o.addComponent<engine::SphereCollider>(1.0f);
        o.addComponent<Trackable>().m_Body = engine::Handle<engine::Rigidbody>(&body);
      }
      if (extra) extra(s);
    });
    frames(1);
    return component<AimController>("Fighter");
  }
  TargetSelector& selector() { return component<TargetSelector>("Selector"); }
  // Needs at least one recorded aim, so a frame must have run before it is called.
  engine::Vec3 aimed() { return component<AimRecorder>("Gun").aims.back(); }
  engine::Color cursorColour() { return component<engine::Image>("Cursor").color; }
};

// The limit is strict, so a target at 3.0 degrees is left out. In the last row Out fails at 10
// degrees, and Wide at 2.5 is taken before Close at 0.5 is reached.
TEST_F(AimControllerTest, TheFirstRadarTargetStrictlyWithinThreeDegreesOfTheAimIsSelected) {
  struct Row {
    const char* name;
    std::vector<Target> targets;
    const char* selected;
  };
  const std::vector<Row> rows = {
      {"2.9 degrees", {{"A", offAxis(2.9f, 500.0f)}}, "A"},
      {"3.0 degrees", {{"A", offAxis(3.0f, 500.0f)}}, nullptr},
      {"two inside: the first listed, not the nearest to the aim",
       {{"Out", offAxis(10.0f, 500.0f)}, {"Wide", offAxis(2.5f, 500.0f)}, {"Close", offAxis(0.5f, 500.0f)}},
       "Wide"},
  };
  for (const Row& row : rows) {
    fighter(row.targets);
    frames(1);
    const Trackable* selected = selector().SelectedTarget();
    if (row.selected == nullptr) {
      EXPECT_EQ(selected, nullptr) << row.name;
    } else {
      EXPECT_EQ(selected, &component<Trackable>(row.selected)) << row.name;
    }
  }
}

TEST_F(AimControllerTest, AssistPullsTheAimOntoASelectedTargetWithinItsAngleAndRangeAndTurnsTheCursorRed) {
  struct Row {
    const char* name;
    float degrees;
    float distance;
    bool assisted;
  };
  const std::vector<Row> rows = {
      {"3.2 degrees at 900", 3.2f, 900.0f, true},
      {"3.4 degrees at 900", 3.4f, 900.0f, false},
      {"3.2 degrees at 1001", 3.2f, 1001.0f, false},
  };
  for (const Row& row : rows) {
    fighter({{"Target", offAxis(row.degrees, row.distance)}});
    // Selected by hand, because these targets lie more than 3 degrees off the nose, where the
    // controller would not select them itself.
    selector().Select(&component<Trackable>("Target"));
    frames(1);
    // Without assist the aim is 1000 straight ahead. The ray misses the target, which at 3.4
    // degrees and 900 stands about 53 to the side with a radius of 1.
    const engine::Vec3 expected =
        row.assisted ? offAxis(row.degrees, row.distance) : engine::Vec3(0.0f, 0.0f, 1000.0f);
    EXPECT_NEAR(glm::distance(aimed(), expected), 0.0f, 1e-2f) << row.name;
    EXPECT_EQ(cursorColour(), row.assisted ? kRed : engine::kWhite) << row.name;
  }
}

TEST_F(AimControllerTest, AssistAimsAtTheBoundsCentreThroughTheWeaponsAndAtThePositionWithoutThem) {
  for (const bool withWeapons : {true, false}) {
    AimController& aim = fighter({{"Target", {0.0f, 0.0f, 500.0f}}});
    Trackable& target = component<Trackable>("Target");
    // Moves the centre of the bounds 5 above the target's position, so the height of the aim tells
    // which of the two was used.
    target.trackingBounds.center = {0.0f, 5.0f, 0.0f};
    if (!withWeapons) aim.weapons = {};
    selector().Select(&target);
    frames(1);
    EXPECT_NEAR(aimed().y, withWeapons ? 5.0f : 0.0f, 1e-4f) << (withWeapons ? "through weapons" : "none");
  }
}

TEST_F(AimControllerTest, AnObstacleBlocksAssistButTheTwoShipsOwnBodiesAndAHitAtTheAimedPointDoNot) {
  // The wall fills z = 10 to 20, between the fighter and the target at 500.
  AimController& aim = fighter({{"Target", {0.0f, 0.0f, 500.0f}}}, [](engine::Scene& s) {
    engine::SceneObject& wall = s.createObject("Wall");
    wall.setPosition({0.0f, 0.0f, 15.0f});
    wall.addComponent<engine::BoxCollider>(engine::Vec3(10.0f));  // near face at z = 10
  });
  Trackable& target = component<Trackable>("Target");
  selector().Select(&target);
  frames(1);
  // The aim falls back to what the ray meets first, although the target is selected and straight
  // ahead.
  EXPECT_EQ(aimed(), engine::Vec3(0.0f, 0.0f, 10.0f)) << "blocked: the ray's hit, the wall";
  EXPECT_EQ(cursorColour(), engine::kWhite);
  EXPECT_FALSE(aim.HasLineOfSight({0.0f, 0.0f, 500.0f}, target));
  // The hit lies 0.00005 short of the point, which is close enough to count as the point itself.
  // At 10.001 the gap is 0.001, and the wall blocks.
  EXPECT_TRUE(aim.HasLineOfSight({0.0f, 0.0f, 10.00005f}, target)) << "a hit within 0.0001 of the point";
  EXPECT_FALSE(aim.HasLineOfSight({0.0f, 0.0f, 10.001f}, target));

  object("Wall").setActive(false);
  frames(1);
  // The ray starts inside the fighter's own sphere of radius 2 and meets the target's at 499.
  // Neither may count as an obstacle, or assist could not work at all.
  EXPECT_TRUE(aim.HasLineOfSight({0.0f, 0.0f, 500.0f}, target)) << "the fighter's and the target's bodies";
  EXPECT_NEAR(aimed().z, 500.0f, 1e-3f);
  EXPECT_EQ(cursorColour(), kRed);
}

// The ray may meet the target first: what stands beyond it still blocks, and nothing beyond it leaves
// the sight clear.
TEST_F(AimControllerTest, WhatStandsBeyondATargetTheRayMeetsFirstStillBlocksTheSight) {
  // The target covers z = 4 to 6 and the wall 20 to 30, so the ray passes through the target
  // before it reaches the wall.
  AimController& aim = fighter({{"Target", {0.0f, 0.0f, 5.0f}}}, [](engine::Scene& s) {
    engine::SceneObject& wall = s.createObject("Wall");
    wall.setPosition({0.0f, 0.0f, 25.0f});
    wall.addComponent<engine::BoxCollider>(engine::Vec3(10.0f));  // near face at z = 20
  });
  Trackable& target = component<Trackable>("Target");
  frames(1);
  EXPECT_FALSE(aim.HasLineOfSight({0.0f, 0.0f, 500.0f}, target)) << "the wall, past the target";
  EXPECT_TRUE(aim.HasLineOfSight({0.0f, 0.0f, 20.00005f}, target)) << "a hit within 0.0001 of the point";
  // The point lies between the target's far side and the wall, so nothing but the target is on the
  // way.
  EXPECT_TRUE(aim.HasLineOfSight({0.0f, 0.0f, 15.0f}, target)) << "the target alone";
  object("Wall").setActive(false);
  frames(1);
  EXPECT_TRUE(aim.HasLineOfSight({0.0f, 0.0f, 500.0f}, target));
}

TEST_F(AimControllerTest, WithoutASelectorTheAimIsAHundredAheadAndWithoutAssistTheRayDecides) {
  AimController& aim = fighter({{"Target", {0.0f, 0.0f, 500.0f}}});
  aim.targetSelector = {};
  // The frame run by the fixture has had a chance to paint the cursor, so grey is put back to show
  // that this frame leaves it alone.
  component<engine::Image>("Cursor").color = kGrey;
  frames(1);
  // Without a selector the aim is a fixed 100 ahead, even with a target standing on the line at
  // 500.
  EXPECT_EQ(aimed(), engine::Vec3(0.0f, 0.0f, 100.0f));
  EXPECT_EQ(cursorColour(), kGrey) << "the cursor colour is left alone";

  aim.targetSelector = engine::Handle<TargetSelector>(&selector());
  // With assist off the target is still selected, but the aim is the point where the ray meets its
  // sphere, 500 - 1 = 499, and the cursor stays white.
  aim.aimAssist = false;
  frames(1);
  EXPECT_EQ(selector().SelectedTarget(), &component<Trackable>("Target")) << "selection still works";
  EXPECT_NEAR(aimed().z, 499.0f, 1e-3f) << "the ray meets the target's near side";
  EXPECT_EQ(cursorColour(), engine::kWhite);
}

TEST_F(AimControllerTest, TheCameraThatStartsFollowingBecomesTheAimOriginAndStaysWhenItStops) {
  // No targets, so nothing stops the ray and the aim lies at its full length.
  AimController& aim = fighter({});
  engine::SceneObject& eye = scene().createObject("Eye");
  eye.setPosition({0.0f, 3.0f, -10.0f});
  engine::Camera& camera = eye.addComponent<engine::Camera>();
  aim.OnCameraFollowing(&camera);
  // A null camera means the following has stopped. It must not clear the origin, so the aim below
  // still starts from the eye.
  aim.OnCameraFollowing(nullptr);
  frames(1);
  // From z = -10, 1000 forward gives 990. At a height of 3 the ray also passes above the fighter's
  // own sphere of radius 2.
  EXPECT_EQ(aimed(), engine::Vec3(0.0f, 3.0f, 990.0f)) << "1000 along the camera's nose";
}

}  // namespace
}  // namespace game::zeltra
