/*
 * Runs small scenes frame by frame and checks a cockpit part that tilts with the ship's yaw rate,
 * the rumble of a full boost, and a quit button. The first two tests share a builder that hangs
 * the animated part under a hull with engines and takes a hook for further components. Their
 * frames are one fixed step long, so the expected values can be counted in physics steps.
 */
#include "game/space/framework/cameras/vehicle_control_animator.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/effects/vehicle_engines_3d_rumble.h"
#include "game/space/framework/gamestates/application_quit.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A free ship body with its engines, and a cockpit part under it.
class ShipPartsTest : public testing::SpaceFixture {
 protected:
  // The hook runs last, while the scene is still being built, so it can look up what the hull
  // already carries, as the rumble test does with the engines.
  void ship(const std::function<void(engine::Scene&, engine::SceneObject&)>& more = {}) {
    build([&](engine::Scene& s) {
      engine::SceneObject& hull = s.createObject("Ship");
      auto& body = hull.addComponent<engine::Rigidbody>();
      body.setUseGravity(false);
      // Without drag the yaw rate a test sets is not damped within the step, so the target tilt
      // stays exact.
      body.setAngularDrag(0.0f);
      hull.addComponent<engine::SphereCollider>(1.0f);
      hull.addComponent<VehicleEngines3D>();
      auto& animator = s.createObject("Cockpit", &hull).addComponent<VehicleControlAnimator>();
      animator.m_Body = engine::Handle<engine::Rigidbody>(&body);
      if (more) more(s, hull);
    });
  }
  engine::Rigidbody& body() { return component<engine::Rigidbody>("Ship"); }
  engine::SceneObject& cockpit() { return object("Cockpit"); }
};

TEST_F(ShipPartsTest, AYawRateTiltsThePartHalfTheRemainingWayEachPhysicsStep) {
  ship();
  // The tilt that one radian a second leads to. Starting straight, the part has covered 1/2, then
  // 3/4, then 7/8 of the way to it.
  const engine::Quat target = engine::quatFromEuler({0.0f, 5.0f, -20.0f});
  engine::Quat expected(1.0f, 0.0f, 0.0f, 0.0f);
  for (int step = 0; step < 3; ++step) {
    body().setAngularVelocity({0.0f, 1.0f, 0.0f});  // one radian a second to the right, held
    engine_.frame(engine::kFixedStep);
    expected = glm::slerp(expected, target, 0.5f);
    EXPECT_LT(glm::angle(cockpit().localRotation() * glm::inverse(expected)), 1e-3f)
        << "after step " << step + 1;
  }
  // A view that is not one of its own switches it off and puts the part straight.
  auto& animator = component<VehicleControlAnimator>("Cockpit");
  animator.specifyCameraViews = true;
  animator.OnCameraViewChanged(nullptr);
  EXPECT_FALSE(animator.activated);
  // One step must put the part exactly straight. Easing back by halves would still leave 7/16 of
  // the tilt here.
  engine_.frame(engine::kFixedStep);
  EXPECT_EQ(cockpit().localRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(ShipPartsTest, FullBoostRumblesAtLeastAQuarterAndNothingWithoutARumbleManager) {
  // The run with a manager comes first, so an instance left over from it could show up as a kept
  // velocity in the second.
  for (bool withManager : {true, false}) {
    SCOPED_TRACE(withManager ? "with a rumble manager" : "without one");
    ship([withManager](engine::Scene& s, engine::SceneObject& hull) {
      if (withManager) s.createObject("Rumble").addComponent<RumbleManager>();
      auto& rumble = hull.addComponent<VehicleEngines3DRumble>();
      rumble.engines = engine::Handle<VehicleEngines3D>(hull.getComponent<VehicleEngines3D>());
    });
    component<VehicleEngines3D>("Ship").SetBoostInputs({0.0f, 0.0f, 1.0f});
    // With a ship at rest, a velocity that was kept and one that was not would both read zero, and
    // the checks below could not tell the runs apart.
    body().setVelocity({0.0f, 0.0f, 30.0f});
    engine_.frame(engine::kFixedStep);
    auto& rumble = component<VehicleEngines3DRumble>("Ship");
    if (withManager) {
      EXPECT_GE(RumbleManager::Instance()->CurrentLevel(), 0.25f);
      EXPECT_NE(rumble.lastVelocity, Vec3(0.0f));
    } else {
      EXPECT_EQ(rumble.lastVelocity, Vec3(0.0f)) << "no manager, nothing kept either";
    }
  }
}

TEST_F(ShipPartsTest, TheQuitButtonEndsTheProgram) {
  build([](engine::Scene& s) { s.createObject("Menu").addComponent<ApplicationQuit>(); });
  EXPECT_FALSE(engine_.quitRequested());
  component<ApplicationQuit>("Menu").Quit();
  EXPECT_TRUE(engine_.quitRequested());
}

}  // namespace
}  // namespace game::zeltra
