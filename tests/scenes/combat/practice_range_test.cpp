#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/install.h"
#include "engine/physics/install.h"
#include "game/player/controls/parkour_movement.h"
#include "game/player/weapons/gun_settings.h"
#include "game/player/weapons/pick_up.h"
#include "game/shared/timed_self_destruct.h"
#include "scenes/scene_catalog.h"
#include "support/engine_fixture.h"

namespace {

// The range as the program reaches it: every scene of the game registered, the range loaded by name.
class PracticeRangeTest : public engine::testing::EngineFixture {
 protected:
  PracticeRangeTest() {
    engine::installPhysics(engine_);
    engine::installInput(engine_);
    engine::installNavigation(engine_);
    game::PickUpController::slotFull = false;
    game::registerGameScenes(engine_.scenes());
  }
  void key(engine::Key k) {
    engine::scriptedInput(engine_)->setKey(k, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(k, false);
    frames(1);
  }
};

TEST_F(PracticeRangeTest, RangeRunsForTwoSecondsWithTheRunnerOnTheGround) {
  ASSERT_TRUE(engine_.loadScene("PracticeRange"));
  frames(64, 1.0f / 32.0f);
  auto* runner = engine_.activeScene()->findComponent<game::playerMovement>();
  ASSERT_NE(runner, nullptr);
  EXPECT_TRUE(runner->grounded);
}

TEST_F(PracticeRangeTest, TheLauncherIsTakenFiredAndTunedOnTheTabScreen) {
  ASSERT_TRUE(engine_.loadScene("PracticeRange"));
  frames(64, 1.0f / 32.0f);
  engine::Scene& range = *engine_.activeScene();
  auto* pick = range.findComponent<game::PickUpController>();
  ASSERT_NE(pick, nullptr);
  range.find("PlayerObj")->setPosition(pick->object().position() + engine::Vec3(0.0f, 0.7f, -1.0f));
  frames(4);
  key(engine::Key::E);
  ASSERT_TRUE(pick->equipped);
  engine::scriptedInput(engine_)->pressPointer();
  frames(1);
  engine::scriptedInput(engine_)->releasePointer();
  EXPECT_TRUE(range.find("CustomBullet")) << "a shot is out";
  key(engine::Key::Tab);
  EXPECT_FALSE(pick->gunScript->shootingEnabled);
  frames(128);
  for (const std::string& line : logLines_) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

// A soldier of the range that has the runner within reach turns to him and shoots; the shot is only
// logged, by the runner's name.
TEST_F(PracticeRangeTest, ASoldierWithinReachShootsTheRunnerAndLogsTheHit) {
  ASSERT_TRUE(engine_.loadScene("PracticeRange"));
  frames(1);
  engine::Scene& range = *engine_.activeScene();
  const engine::Handle<engine::SceneObject> soldier = range.find("Soldier1");
  ASSERT_TRUE(soldier);
  logLines_.clear();
  range.find("PlayerObj")->setPosition(soldier->position() + engine::Vec3(0.0f, 0.0f, -5.0f));
  frames(8);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "PlayerObj"), logLines_.end());
}

// The turret at the far end fires a round each second, as it stands: the round leaves its muzzle and flies
// on the way the turret faces, down the range.
TEST_F(PracticeRangeTest, TheTurretFiresARoundEverySecondDownTheRange) {
  ASSERT_TRUE(engine_.loadScene("PracticeRange"));
  engine::Scene& range = *engine_.activeScene();
  const engine::Handle<engine::SceneObject> muzzle = range.find("TurretMuzzle");
  ASSERT_TRUE(muzzle);
  const engine::Vec3 from = muzzle->position();
  const engine::Vec3 ahead = muzzle->parent()->forward();
  frames(48, 1.0f / 32.0f);  // a second and a half
  const engine::Handle<engine::SceneObject> round = range.find("TurretRound");
  ASSERT_TRUE(round) << "no round after the first second";
  const float flown = glm::dot(round->position() - from, ahead);
  EXPECT_GT(flown, 0.5f) << "the round flies out ahead of the turret";
  EXPECT_LT(glm::length(round->position() - (from + ahead * flown)), 0.1f) << "straight, as it was sent";
  frames(64, 1.0f / 32.0f);
  std::size_t rounds = 0;
  range.forEachComponent<game::TimedSelfDestruct>(
      [&](const game::TimedSelfDestruct& life) { rounds += life.object().name() == "TurretRound" ? 1 : 0; });
  EXPECT_GE(rounds, 2u) << "one a second";
}

}  // namespace
