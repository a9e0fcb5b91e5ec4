/*
 * Checks the steering and translation errors that Maneuvring feeds into a PIDController3D. The
 * controllers are given a gain of 1, so the control value read back is the error itself, in
 * degrees for turns and in units for movement. Each case builds a fresh ship at the origin, makes
 * one call toward a target and reads the axes, along with the integral influence that the call
 * sets.
 */
#include "game/space/framework/ai/maneuvring.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;
using Axis = PIDController3D::Axis;

// Errors read back through controllers of gain 1 and no integral or derivative.
PIDController3D unitGains() {
  PIDController3D pid;
  for (PIDController* c : {&pid.controllerXAxis, &pid.controllerYAxis, &pid.controllerZAxis})
    c->proportionalCoefficient = 1.0f;
  return pid;
}

class ManeuvringTest : public testing::SpaceFixture {
 protected:
  // Rebuilds the scene, so the returned ship is good until the next call.
  engine::SceneObject& ship(Vec3 euler) {
    build([euler](engine::Scene& s) { s.createObject("Ship").setEulerAngles(euler); });
    return object("Ship");
  }
};

struct TurnCase {
  const char* name;
  Vec3 shipEuler;
  Vec3 target;  // the ship stands at the origin
  Vec3 errors;  // pitch on X, yaw on Y, roll on Z
  float integralInfluence;
};

TEST_F(ManeuvringTest, TurnTowardErrorsForTheCasesThatMatter) {
  // A point 100 ahead and 100 * tan(30), about 57.7, to the side has a bearing of exactly 30
  // degrees. The height for 20 degrees, about 36.4, is found the same way.
  const float right30 = 100.0f * std::tan(glm::radians(30.0f));
  const float up20 = 100.0f * std::tan(glm::radians(20.0f));
  // Bank weight 30/45 - 0.05 toward a bank of -90: -55.5 of roll error.
  const float bank30 = (30.0f / 45.0f - 0.05f) * -90.0f;
  // Pitching up is a negative X error, so a target 20 degrees above gives -20. The X error is 0
  // both straight ahead and 30 degrees right, yet the X controller's integral influence is 1 in
  // one and 0 in the other, so it does not follow from that axis's error alone.
  const TurnCase cases[] = {
      {"straight ahead", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 0.0f}, 1.0f},
      {"30 degrees right", {0.0f, 0.0f, 0.0f}, {right30, 0.0f, 100.0f}, {0.0f, 30.0f, bank30}, 0.0f},
      {"20 degrees above", {0.0f, 0.0f, 0.0f}, {0.0f, up20, 100.0f}, {-20.0f, 0.0f, 0.0f}, 1.0f},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& s = ship(c.shipEuler);
    PIDController3D pid = unitGains();
    Maneuvring::TurnToward(s, c.target, {360.0f, 360.0f, 360.0f}, pid);
    EXPECT_NEAR(pid.GetControlValue(Axis::X), c.errors.x, 1e-2f);
    EXPECT_NEAR(pid.GetControlValue(Axis::Y), c.errors.y, 1e-2f);
    EXPECT_NEAR(pid.GetControlValue(Axis::Z), c.errors.z, 1e-1f);
    EXPECT_EQ(pid.controllerXAxis.integralInfluence, c.integralInfluence);
  }
}

TEST_F(ManeuvringTest, ARolledShipFeelsTheYawOnItsPitchAxis) {
  // With this roll the world's right lies along the ship's own vertical axis. A target 30 degrees
  // to the right must therefore show up as pitch, with nothing left for yaw.
  engine::SceneObject& s = ship({0.0f, 0.0f, 90.0f});  // rolled 90 degrees to the left
  PIDController3D pid = unitGains();
  Maneuvring::TurnToward(s, {100.0f * std::tan(glm::radians(30.0f)), 0.0f, 100.0f}, {360.0f, 360.0f, 360.0f},
                         pid);
  // The size alone is compared, so this test does not fix the direction of the pitch.
  EXPECT_NEAR(std::abs(pid.GetControlValue(Axis::X)), 30.0f, 1e-2f);
  EXPECT_NEAR(pid.GetControlValue(Axis::Y), 0.0f, 1e-2f);
}

TEST_F(ManeuvringTest, TranslationIntegratesOnlyNearTheTarget) {
  // Both values fit 1 - distance / 100, held at 0: 40 gives 0.6, and 150 would give -0.5 and so
  // becomes 0.
  for (auto [distance, influence] : {std::pair{150.0f, 0.0f}, std::pair{40.0f, 0.6f}}) {
    SCOPED_TRACE(distance);
    build([](engine::Scene& s) { s.createObject("Ship").addComponent<engine::Rigidbody>(); });
    PIDController3D pid = unitGains();
    Maneuvring::TranslateToward(component<engine::Rigidbody>("Ship"), {0.0f, 0.0f, distance}, pid);
    EXPECT_NEAR(pid.controllerZAxis.integralInfluence, influence, 1e-5f);
    EXPECT_NEAR(pid.GetControlValue(Axis::Z), distance + 0.0f, 1e-3f) << "the offset in the body's own frame";
  }
}

}  // namespace
}  // namespace game::zeltra
