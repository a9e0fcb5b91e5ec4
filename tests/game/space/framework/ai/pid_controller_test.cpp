/*
 * Feeds errors and their rates straight into the controllers and checks the sum of the three
 * terms. The integral builds up across SetError calls, so the order of calls matters in the first
 * test.
 */
#include "game/space/framework/ai/pid_controller.h"

#include <gtest/gtest.h>

namespace game::zeltra {
namespace {

TEST(PIDControllerTest, TheIntegralBuildsWithItsInfluenceAndStaysWithinOne) {
  PIDController pid;
  pid.proportionalCoefficient = 0.5f;
  pid.integralCoefficient = 0.25f;
  pid.derivativeCoefficient = 0.1f;
  // The terms are 0.5 * 2 = 1, 0.25 * 2 = 0.5 and 0.1 * -3 = -0.3. The integral coefficient goes
  // in as the value builds, so integralValue itself is 0.5 here and reaches 1 on the next call.
  pid.SetError(2.0f, -3.0f);
  EXPECT_FLOAT_EQ(pid.GetControlValue(), 1.0f + 0.5f - 0.3f);
  pid.SetError(2.0f, 0.0f);
  pid.SetError(2.0f, 0.0f);
  EXPECT_FLOAT_EQ(pid.integralValue, 1.0f) << "held at 1";
  pid.SetIntegralInfluence(0.0f);
  pid.SetError(-4.0f, 0.0f);
  EXPECT_FLOAT_EQ(pid.integralValue, 1.0f) << "no influence, no build-up";
  EXPECT_FLOAT_EQ(pid.GetControlValue(), -2.0f) << "and no share in the output";
}

TEST(PIDControllerTest, EachAxisHasItsOwnController) {
  PIDController3D pid;
  pid.SetError(PIDController3D::Axis::X, 100.0f, 0.0f);
  pid.SetError(PIDController3D::Axis::Z, -50.0f, 0.0f);
  EXPECT_EQ(pid.GetControlValues(), engine::Vec3(1.0f, 0.0f, -0.5f)) << "0.01 per unit of error by default";
  EXPECT_FLOAT_EQ(pid.GetControlValue(PIDController3D::Axis::Z), -0.5f);
}

}  // namespace
}  // namespace game::zeltra
