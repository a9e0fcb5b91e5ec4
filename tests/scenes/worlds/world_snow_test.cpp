#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "game/story/take_damage.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/snow/story2.h"
#include "game/worlds/snow/swarm_machines.h"
#include "support/tree_order.h"

namespace game {
namespace {

// In the open between the firs, with the wreck and the mother's landing point in view.
constexpr engine::Vec3 kVantage{196.0f, 33.13f, 92.0f};
constexpr float kUnitsAfter = 1000.0f;  // added to a unit's distance when the rifle picks a target

class SnowMissionScenario : public testing::TravelFixture {
 protected:
  WorldGateState& s() { return gateState(World::Snow); }
  engine::SceneObject& muzzle() { return object("BulletSpawnPoint"); }

  // The nearest machine the rifle has a clear line to; the mother before any unit, since it sends more.
  const engine::SceneObject* target() {
    std::vector<std::pair<const engine::SceneObject*, float>> machines;
    for (const ManageMotherSkelder* mother : scene().findComponents<ManageMotherSkelder>()) {
      if (!mother->Die->getBool("Die")) machines.emplace_back(&mother->object(), 0.0f);
    }
    for (const ManageSkelder* unit : scene().findComponents<ManageSkelder>()) {
      machines.emplace_back(&unit->object(), kUnitsAfter);
    }
    const engine::SceneObject* best = nullptr;
    float bestRank = 1e9f;
    const engine::Vec3 from = muzzle().position();
    auto* physics = engine_.system<engine::PhysicsWorld>();
    for (auto [machine, after] : machines) {
      const engine::Vec3 to = machine->position();
      const auto hit = physics->raycast({from, to - from}, glm::distance(from, to) + 1.0f,
                                        {.triggers = engine::TriggerHits::Hit});
      if (!hit || hit->object() != machine) continue;
      if (const float rank = after + glm::distance(from, to); rank < bestRank) {
        best = machine;
        bestRank = rank;
      }
    }
    return best;
  }

  // The view turned so that the muzzle points at the machine, the trigger held while one is in sight.
  void shootOneFrame() {
    auto& look = object("RigidBodyFPSController").getComponent<RigidbodyFirstPersonController>()->mouseLook;
    auto& rifle = *object("AutomaticRifle").getComponent<AutomaticGunScriptKavo>();
    const engine::SceneObject* machine = target();
    AutomaticGunScriptKavo::state().OktoShoot = machine != nullptr;
    if (machine != nullptr) {
      const engine::Vec3 aim = glm::normalize(machine->position() - muzzle().position());
      look.m_CharacterTargetRot = engine::quatFromEuler({0.0f, glm::degrees(std::atan2(aim.x, aim.z)), 0.0f});
      look.m_CameraTargetRot = engine::quatFromEuler({-glm::degrees(std::asin(aim.y)), 0.0f, 0.0f});
    }
    if (rifle.currentAmmo == 0) rifle.Reload();
    frames(1);
  }
  // Stands the player at `at`, looking along the ground towards the yaw.
  void standAt(engine::Vec3 at, float yaw) {
    object("RigidBodyFPSController").setPosition(at);
    auto& look = object("RigidBodyFPSController").getComponent<RigidbodyFirstPersonController>()->mouseLook;
    look.m_CharacterTargetRot = engine::quatFromEuler({0.0f, yaw, 0.0f});
    look.m_CameraTargetRot = engine::quatFromEuler({0.0f, 0.0f, 0.0f});
    frames(2);
  }
  void until(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 64.0f) && !done(); ++i) frames(1);
    ASSERT_TRUE(done());
  }
};

TEST_F(SnowMissionScenario, TheSwarmBeatenByTheRifleOpensTheHomeBaseFromTheSnowGate) {
  store().setString(keys::kStoryMirekFinish, "True");
  load(scenes::kSnow);
  seconds(3.0f);
  tap("QuenbyOK");
  until([&] { return s().story.DialogueInProgress[2]; }, 5.0f);
  tap("ButtonContinueDialogue");
  until([&] { return s().story.DialogueInProgress[3]; }, 8.0f);
  tap("ButtonContinueDialogue");
  until([&] { return s().story.story2Step == kSwarmPhase; }, 25.0f);
  object("RigidBodyFPSController").setPosition(kVantage);

  for (int i = 0; i < 64 * 120 && s().story.story2Step == kSwarmPhase; ++i) {
    shootOneFrame();
    ASSERT_EQ(scene().name(), scenes::kSnow);
    ASSERT_GT(TakeDamage::state().vie, 0) << "the player fell";
    // Units and rounds come and go all through the fight, and the scene keeps its order as they do.
    if (i % 64 == 0) {
      ASSERT_TRUE(engine::testing::keepsTreeOrder(scene())) << "at frame " << i;
    }
  }
  AutomaticGunScriptKavo::state().OktoShoot = false;
  ASSERT_EQ(s().story.story2Step, kSwarmGone);
  EXPECT_EQ(swarmMission().SkelderNumber, 0);
  EXPECT_EQ(store().getString(keys::kPlanetEarth, "false"), "false") << "no reward before the last talk";

  standAt({183.0f, 33.13f, 90.0f}, 135.0f);
  tap("QuenbyOK");
  until([&] { return s().story.DialogueInProgress[5]; }, 20.0f);
  EXPECT_EQ(store().getString(keys::kPlanetEarth), "true");
  EXPECT_EQ(store().getString(keys::kStoryQuenbyFinish), "True");

  // Back at the console, the home base's address: the gate takes it now.
  standAt({181.2f, 33.13f, 88.8f}, 135.0f);
  dial({16, 12, 22, 5, 27, 33, 20});
  until([&] { return s().status.GateEnclenche(); }, 12.0f);
  tap("Center");
  until([&] { return s().status.GateOpen(); }, 5.0f);
  walkIn();
  ASSERT_TRUE(video().isPlaying());
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  EXPECT_EQ(scene().name(), scenes::kHomeBase);
}

}  // namespace
}  // namespace game
