#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathTest, EulerConventionsPitchDownYawRightRollAboutForward) {
  expectNear(quatFromEuler({0.0f, 90.0f, 0.0f}) * kForward, {1.0f, 0.0f, 0.0f});
  expectNear(quatFromEuler({90.0f, 0.0f, 0.0f}) * kForward, {0.0f, -1.0f, 0.0f});
  expectNear(quatFromEuler({0.0f, 0.0f, 90.0f}) * kRight, {0.0f, 1.0f, 0.0f});
  // z first, then x, then y: roll of the right vector is then pitched and yawed.
  const Quat q = quatFromEuler({30.0f, 60.0f, 45.0f});
  const Quat byHand = angleAxis(60.0f, kUp) * angleAxis(30.0f, kRight) * angleAxis(45.0f, kForward);
  expectNear(q * kRight, byHand * kRight);
  expectNear(q * kUp, byHand * kUp);
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
  const Vec3 rows[] = {{10.0f, 20.0f, 30.0f},
                       {-10.0f, -90.0f, 5.0f},
                       {0.0f, 270.0f, 0.0f},
                       {89.0f, 45.0f, 0.0f},
                       {0.0f, 0.0f, 0.0f}};
  for (Vec3 row : rows) {
    const Vec3 back = eulerFromQuat(quatFromEuler(row));
    expectNear(back, {wrapDegrees(row.x), wrapDegrees(row.y), wrapDegrees(row.z)});
  }
  // Straight down: yaw and roll share an axis; the rotation survives with roll 0.
  const Quat down = quatFromEuler({90.0f, 30.0f, 20.0f});
  const Vec3 e = eulerFromQuat(down);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  expectNear(quatFromEuler(e) * kForward, down * kForward);
  expectNear(quatFromEuler(e) * kRight, down * kRight);
}

TEST(MathTest, LookRotationFacesItsDirectionWithUpKeptUp) {
  const Vec3 directions[] = {
      {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {1.0f, 2.0f, 3.0f}, {-0.2f, -1.0f, 0.4f}};
  for (Vec3 d : directions) {
    const Quat q = lookRotation(d);
    expectNear(q * kForward, glm::normalize(d));
    EXPECT_NEAR(glm::dot(q * kRight, kUp), 0.0f, 1e-5f) << "no roll";
    EXPECT_GT((q * kUp).y, 0.0f);
  }
  // Straight up: the world forward stands in for up.
  expectNear(lookRotation({0.0f, 5.0f, 0.0f}) * kForward, kUp);
  // Another up: the rotation's up leans toward it.
  expectNear(lookRotation(kForward, kRight) * kUp, kRight);
  // No length, or not a number: the fallback.
  const Quat fallback = angleAxis(30.0f, kUp);
  for (Vec3 d : {Vec3(0.0f), Vec3(1e-7f, 0.0f, 0.0f), Vec3(std::nanf(""), 0.0f, 1.0f)}) {
    const Quat q = lookRotation(d, kUp, fallback);
    EXPECT_EQ(q, fallback);
  }
  EXPECT_EQ(lookRotation(Vec3(0.0f)), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
