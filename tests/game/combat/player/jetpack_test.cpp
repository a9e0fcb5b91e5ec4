#include "game/combat/player/jetpack.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game {
namespace {

constexpr engine::Vec3 kFloorSize{20.0f, 1.0f, 20.0f};

class JetpackTest : public testing::TemplateFixture {
 protected:
  void loadPlayer(bool floor, float height) {
    load("Jetpack", [=](engine::Scene& scene) {
      if (floor) {
        engine::SceneObject& f = scene.createObject("Floor");
        f.setPosition({0.0f, -0.5f, 0.0f});
        scenes::kit::boxCollider(f, kFloorSize);
      }
      engine::SceneObject& player = scenes::kit::templatePlayer(scene, {0.0f, height, 0.0f});
      player.getComponent<Jetpack>()->isJetpackUnlockedAtStart = true;
      // Without gravity the player hangs where the thrust leaves him, well away from any ground.
      player.getComponent<PlayerCharacterController>()->gravityDownForce = 0.0f;
    });
  }
  Jetpack& jetpack() { return *object("Player").getComponent<Jetpack>(); }
  void jump(bool down) { engine::scriptedInput(engine_)->setButton("Jump", down); }
};

TEST_F(JetpackTest, ThrustBurnsATankInConsumeDurationThenRefillsInTheAirAfterTheDelay) {
  loadPlayer(false, 10.0f);
  frames(2);
  jump(true);
  frames(48);  // 0.75 s of thrust from a fresh press in the air
  EXPECT_NEAR(jetpack().currentFillRatio, 0.5f, 1e-5f);
  EXPECT_GT(object("Player").getComponent<PlayerCharacterController>()->characterVelocity.y, 0.0f);
  EXPECT_TRUE(object("JetpackAudio").getComponent<engine::SoundSource>()->isPlaying());
  jump(false);
  frames(60);  // under the refill delay
  EXPECT_NEAR(jetpack().currentFillRatio, 0.5f, 1e-5f);
  EXPECT_FALSE(object("JetpackAudio").getComponent<engine::SoundSource>()->isPlaying());
  frames(68);  // two seconds after the last thrust: one of refilling at a fifth of the tank per second
  EXPECT_NEAR(jetpack().currentFillRatio, 0.7f, 1.0f / 64.0f / 5.0f);
}

TEST_F(JetpackTest, OnTheGroundItRefillsAtHalfATankPerSecondAndNeverFires) {
  loadPlayer(true, 0.0f);
  frames(80);
  jetpack().currentFillRatio = 0.5f;
  frames(32);
  EXPECT_NEAR(jetpack().currentFillRatio, 0.75f, 1e-5f);
  jump(true);  // a jump from the ground, held: the jetpack waits for a new press in the air
  frames(16);
  EXPECT_GT(jetpack().currentFillRatio, 0.75f);
}

TEST_F(JetpackTest, UnlocksOnceAndRaisesTheEventOnce) {
  loadPlayer(true, 0.0f);
  jetpack().isJetpackUnlocked = false;
  int unlocks = 0;
  jetpack().onUnlockJetpack.subscribe([&](bool unlocked) { unlocks += unlocked ? 1 : 0; });
  EXPECT_TRUE(jetpack().TryUnlock());
  EXPECT_FALSE(jetpack().TryUnlock());
  EXPECT_EQ(unlocks, 1);
}

}  // namespace
}  // namespace game
