#include "scenes/worlds/home_wave_mission.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "game/story/story_soldier.h"
#include "game/story/take_damage.h"
#include "game/worlds/home/story1.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// Where the player holds out: east of the console, in the open, with the ship's path and the posts in
// front of him.
constexpr engine::Vec3 kVantage{62.0f, -0.69f, -8.0f};

class WaveMissionScenario : public testing::HomeWorldFixture {
 protected:
  engine::SceneObject& muzzle() { return object("BulletSpawnPoint"); }

  // The nearest living soldier the rifle can see, if any.
  StorySoldier* target() {
    StorySoldier* best = nullptr;
    float bestDistance = 1e9f;
    const engine::Vec3 from = muzzle().position();
    auto* physics = engine_.system<engine::PhysicsWorld>();
    for (StorySoldier* soldier : scene().findComponents<StorySoldier>()) {
      if (soldier->isDead) continue;
      const engine::Vec3 to = soldier->object().position();
      const auto hit = physics->raycast({from, to - from}, glm::distance(from, to) + 1.0f,
                                        {.triggers = engine::TriggerHits::Ignore});
      if (!hit || hit->object() != &soldier->object()) continue;
      if (const float d = glm::distance(from, to); d < bestDistance) {
        best = soldier;
        bestDistance = d;
      }
    }
    return best;
  }

  // Turns the view so the rifle's muzzle points at the soldier, and holds the trigger while one is in
  // sight, reloading as the player would.
  void fightOneFrame() {
    auto& controller = *object("RigidBodyFPSController").getComponent<RigidbodyFirstPersonController>();
    auto& rifle = *object("AutomaticRifle").getComponent<AutomaticGunScriptKavo>();
    StorySoldier* soldier = target();
    AutomaticGunScriptKavo::state().OktoShoot = soldier != nullptr;
    if (soldier != nullptr) {
      const engine::Vec3 aim = glm::normalize(soldier->object().position() - muzzle().position());
      const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
      const float pitch = -glm::degrees(std::asin(aim.y));
      controller.mouseLook.m_CharacterTargetRot = engine::quatFromEuler({0.0f, yaw, 0.0f});
      controller.mouseLook.m_CameraTargetRot = engine::quatFromEuler({pitch, 0.0f, 0.0f});
    }
    if (rifle.currentAmmo == 0) rifle.Reload();
    frames(1);
  }
};

TEST_F(WaveMissionScenario, FromTheFifthDialogueToTheSeventhWithTheWavesBeatenByTheRifle) {
  loadHome();
  closeTutorial();
  frames(1);
  object("RigidBodyFPSController").setPosition(kVantage);
  gate().story.DialogueInProgress.fill(false);
  gate().story.DialogueInProgress[5] = true;
  frames(1);  // the continue button shows once a dialogue is pending
  tap("ButtonContinueDialogue");
  for (int i = 0; i < 64 * 20 && gate().story.Story1Step == 0; ++i) frames(1);
  ASSERT_EQ(gate().story.Story1Step, 1) << "dialogue 5 starts the mission";

  const WaveMissionState& m = waveMission();
  // Four waves, the gate, the hand-over and the climb: well under five minutes of play.
  for (int i = 0; i < 64 * 300 && !gate().story.DialogueInProgress[6]; ++i) {
    fightOneFrame();
    ASSERT_EQ(engine_.activeScene()->name(), "Ancient_Egypt_U5");
    ASSERT_GT(TakeDamage::state().vie, 0) << "the player fell at wave " << m.KorvashWave;
  }
  ASSERT_TRUE(gate().story.DialogueInProgress[6]) << "wave " << m.KorvashWave << " alive " << m.KorvashTotal;
  EXPECT_EQ(m.KorvashNumber, 12);
  EXPECT_EQ(m.KorvashTotal, 0);
  for (int i = 0; i < 64 * 30 && !m.ShowFelicitation; ++i) frames(1);
  EXPECT_EQ(object("ObjectifText").getComponent<engine::TextLabel>()->text,
            "Talk to Mirek to complete the mission");
  EXPECT_EQ(gate().story.Story1Step, 0);
  AutomaticGunScriptKavo::state().OktoShoot = false;

  tap("ButtonContinueDialogue");  // dialogue 6
  for (int i = 0; i < 64 * 20 && !gate().story.DialogueInProgress[7]; ++i) frames(1);
  ASSERT_TRUE(gate().story.DialogueInProgress[7]);
  tap("ButtonContinueDialogue");  // dialogue 7
  seconds(10.0f);
  EXPECT_EQ(store().getString(keys::kStoryMirekFinish), "True");
}

// The soldiers' surface is built within two seconds of the world's load, a tile a frame, and it takes them
// where the mission sends them: from the ship's spawn point on the sand and from the terrace behind the
// horizon (down the ramp) to every post, each reached within the half unit a soldier counts as there; the
// one at the console within a metre, the surface keeping walkers a cell of its grain (0.8) off the console.
TEST_F(WaveMissionScenario, TheSoldiersSurfaceTakesThemFromBothSpawnPointsToEveryPost) {
  loadHome();
  auto& navigation = *engine_.system<engine::NavigationWorld>();
  EXPECT_TRUE(navigation.mesh().empty()) << "left to the frames after the load";
  frames(128);
  ASSERT_FALSE(navigation.mesh().empty()) << "built within two seconds";
  const engine::Vec3 toFeet(0.0f, 0.9f, 0.0f);
  for (const char* spawn : {"KorvashSpawnPoint", "KorvashGateSpawnPoint"}) {
    for (const auto& post : object("KorvashPosts").children()) {
      const engine::Vec3 to = post->position() - toFeet;
      const std::vector<engine::Vec3> path =
          navigation.findPath(scene(), object(spawn).position() - toFeet, to);
      ASSERT_FALSE(path.empty()) << spawn;
      const float reach = post->name() == "DevantPorte71" ? 1.0f : 0.5f;
      EXPECT_LE(std::abs(path.back().x - to.x), reach) << spawn << " to " << post->name();
      EXPECT_LE(std::abs(path.back().z - to.z), reach) << spawn << " to " << post->name();
      EXPECT_LE(std::abs(path.back().y - to.y), 0.5f) << spawn << " to " << post->name();
    }
  }
}

}  // namespace
}  // namespace game
