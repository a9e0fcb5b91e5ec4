/*
 * Installs physics, input and navigation, registers the practice range and loads it, then steps 64
 * frames of 1/32 s, which makes the two seconds, and checks that a runner exists and ends up
 * grounded.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/navigation/install.h"
#include "engine/physics/install.h"
#include "game/player/controls/parkour_movement.h"
#include "scenes/travel_kit.h"
#include "support/engine_fixture.h"

namespace {

class PracticeRangeTest : public engine::testing::EngineFixture {};

TEST_F(PracticeRangeTest, RangeRunsForTwoSecondsWithTheRunnerOnTheGround) {
  engine::installPhysics(engine_);
  engine::installInput(engine_);
  engine::installNavigation(engine_);
  scenes::registerPracticeRange(engine_.scenes());
  ASSERT_TRUE(engine_.loadScene("PracticeRange"));
  frames(64, 1.0f / 32.0f);
  auto* runner = engine_.activeScene()->findComponent<game::playerMovement>();
  ASSERT_NE(runner, nullptr);
  EXPECT_TRUE(runner->grounded);
}

}  // namespace
