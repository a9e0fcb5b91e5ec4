#include "game/enemies/ground/enemy_gun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "game/core/scene_contract.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/player/controls/parkour_movement.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

constexpr int kTargetLayer = 9;

// A soldier five units from a capsule on the layer its sight and its gun look for, close enough that it
// attacks from the first frame.
class EnemyGunTest : public engine::testing::EngineFixture {
 protected:
  EnemyGunTest() { engine::installPhysics(engine_); }

  void field(const std::string& targetTag, bool runner, float gunRange) {
    load("Field", [&](engine::Scene& scene) {
      engine::SceneObject& target = scene.createObject("PlayerObj");
      target.setTag(targetTag);
      if (runner) target.addComponent<playerMovement>().lockLook = true;
      target.setLayer(kTargetLayer);
      target.setPosition({0.0f, 1.0f, 5.0f});
      target.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);

      engine::SceneObject& body = scene.createObject("Soldier");
      body.setPosition({0.0f, 1.0f, 0.0f});
      auto& ai = body.addComponent<ShootingAi>();
      ai.whatIsPlayer = engine::layerBit(kTargetLayer);
      ai.sightRange = 15.0f;
      ai.attackRange = 8.0f;
      auto& gun = body.addComponent<EnemyGun>();
      gun.enemy = engine::Handle<ShootingAi>(&ai);
      gun.range = gunRange;
      gun.magazineSize = 30;
      gun.timeBetweenShooting = 0.5f;
      gun.whatIsPlayer = ai.whatIsPlayer;
      gun_ = engine::Handle<EnemyGun>(&gun);
    });
  }

  engine::Handle<EnemyGun> gun_;
};

// The log names what the shot hit only when it carries the runner's movement component, whatever its
// tag: the layer mask alone is not enough, nor is the player's tag, and a target beyond the gun's range
// is never hit.
TEST_F(EnemyGunTest, AShotLogsTheNameOfThePlayerItHits) {
  struct Row {
    std::string tag;
    bool runner;
    float range;
    bool logged;
  };
  const std::string player(tags::kPlayer);
  for (const Row& row :
       {Row{"Untagged", true, 30.0f, true}, Row{player, true, 30.0f, true}, Row{player, false, 30.0f, false},
        Row{std::string(tags::kEnemy), false, 30.0f, false}, Row{player, true, 3.0f, false}}) {
    logLines_.clear();
    field(row.tag, row.runner, row.range);
    frames(1);
    ASSERT_TRUE(gun_->shooting) << row.tag;
    EXPECT_EQ(gun_->bulletsLeft, 29) << row.tag << " the shot is fired either way";
    EXPECT_EQ(gun_->rayHit.has_value(), row.range > 5.0f) << row.tag;
    EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "PlayerObj"), row.logged ? 1 : 0)
        << row.tag << (row.runner ? " with" : " without") << " the runner's movement at range " << row.range;
  }
}

}  // namespace
}  // namespace game
