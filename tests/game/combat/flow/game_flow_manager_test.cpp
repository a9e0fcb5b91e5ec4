/*
 * Plays whole levels to their end and checks the timing of the win and loss sequences. The fixture
 * builds a small level with the template managers, a player and one objective; win() completes the
 * objective and die() kills the player, after which the tests step frames and watch the flow
 * manager's effects. The order of frames() calls matters, because the expected times add up from
 * the win or the death. The last test loads the practice scene instead and checks that it starts
 * complete.
 */
#include "game/combat/flow/game_flow_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/input/input.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/template_fixture.h"
#include "game/shared/audio_utility.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game {
namespace {

// A power of two, so whole and half seconds are exact numbers of frames: 64 steps are two seconds.
constexpr float kStep = 1.0f / 32.0f;
constexpr engine::Vec3 kFloorSize{20.0f, 1.0f, 20.0f};

class GameFlowManagerTest : public testing::TemplateFixture {
 protected:
  void loadLevel() {
    // Registered before the load, because the scene builder below fetches it by the same path.
    engine_.resources().addTemplate("UI/WinMessage", "WinMessage");
    load("Level", [this](engine::Scene& scene) {
      scenes::kit::templateAudio(scene);
      engine::SceneObject& managers = scenes::kit::templateManagers(scene);
      managers.getComponent<GameFlowManager>()->WinGameMessagePrefab =
          engine_.resources().loadTemplate("UI/WinMessage");
      engine::SceneObject& floor = scene.createObject("Floor");
      floor.setPosition({0.0f, -0.5f, 0.0f});
      scenes::kit::boxCollider(floor, kFloorSize);
      scenes::kit::templatePlayer(scene, {0.0f, 0.0f, 0.0f});
      scene.createObject("Goal").addComponent<Objective>().title = "Goal";
    });
    // These frames take 0.125 s of game time, so the tests measure from the win or the death and
    // not from the load.
    frames(4, kStep);
  }
  GameFlowManager& flow() { return *object("GameManager").getComponent<GameFlowManager>(); }
  void win() { object("Goal").getComponent<Objective>()->CompleteObjective("", "", ""); }
  void die() { object("Player").getComponent<Health>()->Kill(); }
  // Game time from now until the active scene is no longer `name`.
  float secondsUntilSceneLeaves(const std::string& name) {
    const double start = engine_.time().time;
    // The cap of 400 frames, 12.5 s, ends the loop if the scene never changes; the time returned
    // is then far outside what the tests accept.
    for (int i = 0; i < 400 && scene().name() == name; ++i) frames(1, kStep);
    return static_cast<float>(engine_.time().time - start);
  }
};

TEST_F(GameFlowManagerTest, WinPlaysTheVictoryAndShowsTheMessageAfterTwoSecondsThenLoadsWinSceneAtSeven) {
  loadLevel();
  EXPECT_TRUE(engine_.system<engine::Input>()->pointerLocked());
  win();
  frames(1, kStep);
  EXPECT_TRUE(flow().gameIsEnding);
  EXPECT_FALSE(engine_.system<engine::Input>()->pointerLocked());
  EXPECT_NE(scene().findObject("WinMessage"), nullptr);
  // The fade object is switched on as soon as the ending begins, but its alpha stays 0 until the
  // fade itself starts, as checked below.
  EXPECT_TRUE(object("EndGameFade").activeSelf());
  const auto& victory = *object("GameManager").getComponent<engine::SoundSource>();
  EXPECT_EQ(victory.outputGroup()->name(), "HUDVictory");
  EXPECT_FALSE(victory.isPlaying());
  frames(62, kStep);  // just under two seconds since the win
  EXPECT_FALSE(victory.isPlaying());
  // Held at full volume while waiting for the fade: never above 1.
  EXPECT_FLOAT_EQ(AudioUtility::GetMasterVolume(scene()), 1.0f);
  EXPECT_FLOAT_EQ(object("EndGameFade").getComponent<FadeGroup>()->alpha, 0.0f);
  // 63 frames since the win were 1.97 s; these two bring it to 2.03 s, just past the sound's
  // delay.
  frames(2, kStep);
  EXPECT_TRUE(victory.isPlaying());
  frames(112, kStep);  // five and a half seconds in: halfway through the fade
  // The three-second fade runs from second 4 to second 7, so 5.5 s is its middle. The 177 frames
  // so far make 5.53 s, and one frame moves the fade by kStep / 3, about 0.0104, which is the
  // tolerance.
  EXPECT_NEAR(object("EndGameFade").getComponent<FadeGroup>()->alpha, 0.5f, kStep / 3.0f + 1e-4f);
  EXPECT_NEAR(AudioUtility::GetMasterVolume(scene()), 0.5f, kStep / 3.0f + 1e-4f);
  EXPECT_NEAR(secondsUntilSceneLeaves("Level"), 1.5f, kStep);
  EXPECT_EQ(scene().name(), "WinScene");
}

TEST_F(GameFlowManagerTest, DeathFadesForThreeSecondsThenLoadsLoseScene) {
  loadLevel();
  die();
  EXPECT_NEAR(secondsUntilSceneLeaves("Level"), 3.0f, kStep);
  EXPECT_EQ(scene().name(), "LoseScene");
}

TEST_F(GameFlowManagerTest, AWinAndADeathInOneFrameEndInTheLoss) {
  loadLevel();
  win();
  die();
  // No frame runs between win() and die(), so both are pending together. The time tells the
  // endings apart as well as the scene name: a loss takes 3 s, a win 7 s.
  EXPECT_NEAR(secondsUntilSceneLeaves("Level"), 3.0f, kStep);
  EXPECT_EQ(scene().name(), "LoseScene");
}

TEST_F(GameFlowManagerTest, ALevelWithoutObjectivesIsNeverWon) {
  load("Empty", [](engine::Scene& scene) {
    scenes::kit::templateManagers(scene);
    engine::SceneObject& floor = scene.createObject("Floor");
    floor.setPosition({0.0f, -0.5f, 0.0f});
    scenes::kit::boxCollider(floor, kFloorSize);
    scenes::kit::templatePlayer(scene, {0.0f, 0.0f, 0.0f});
  });
  // Two seconds give an empty objective list time to be mistaken for a finished one.
  frames(64, kStep);
  EXPECT_FALSE(flow().gameIsEnding);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(GameFlowManagerTest, ThePracticeLevelRunsWithItsTargetsCounted) {
  engine_.loadScene(scenes::kTemplatePractice);
  frames(64, kStep);  // two seconds
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
  for (const std::string& line : logLines_) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  for (const char* prop : {"Lever", "LeverLamp", "SpikesCeiling", "DayNightLever", "Sign"}) {
    EXPECT_NE(scene().findAny(prop), nullptr) << prop;
  }
  EXPECT_EQ(object("GameManager").getComponent<EnemyManager>()->numberOfEnemiesRemaining(), 4);
  EXPECT_EQ(object("ObjectiveKill").getComponent<Objective>()->title, "Eliminate all the enemies");
  EXPECT_FALSE(flow().gameIsEnding);
}

}  // namespace
}  // namespace game
