/*
 * Times a turret from first sight of a target to its first shot, and back to rest once the target
 * is lost. DetectionModule supplies the target, EnemyTurret switches between Idle and Attack and
 * swings its pivot, and the WeaponController under that pivot fires the projectiles. The checks
 * read the pivot's heading and count projectiles, with frames of 1/64 s as the clock.
 */
#include "game/combat/enemies/enemy_turret.h"

#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/weapon_controller.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

namespace kit = scenes::kit;

class EnemyTurretTest : public TemplateFixture {
 protected:
  // A turret facing +z with a gun on its pivot and a hostile target ahead and to the right.
  EnemyTurret& turret() {
    // A bare projectile is enough here, since the tests only count how many exist.
    auto& shot = engine_.resources().addTemplate("Projectiles/Bolt", "Bolt");
    shot.addComponent<ProjectileBase>();
    load("Bunker", [prefab = shot.handle()](engine::Scene& s) {
      kit::templateManagers(s);
      auto& enemy = s.createObject("Turret");
      enemy.addComponent<Health>();
      enemy.addComponent<Actor>().affiliation = 1;
      auto& pivot = s.createObject("Pivot", &enemy);
      pivot.setLocalPosition({0.0f, 1.0f, 0.0f});
      auto& gun = s.createObject("Gun", &pivot);
      auto& weapon = gun.addComponent<WeaponController>();
      weapon.shootType = WeaponShootType::Automatic;
      weapon.projectilePrefab = prefab;
      weapon.weaponMuzzle = s.createObject("Muzzle", &gun).handle();
      enemy.addComponent<DetectionModule>().detectionSourcePoint = pivot.handle();
      enemy.addComponent<EnemyController>();
      auto& t = enemy.addComponent<EnemyTurret>();
      t.turretPivot = pivot.handle();
      t.turretAimPoint = pivot.handle();

      auto& target = s.createObject("Target");
      // The pivot is at (0, 1, 0), so the target lies level with it and 45 degrees to the right of
      // +z.
      target.setPosition({5.0f, 1.0f, 5.0f});
      kit::boxCollider(target, engine::Vec3(1.0f));
      target.addComponent<Actor>().affiliation = 0;
    });
    frames(1);
    return *object("Turret").getComponent<EnemyTurret>();
  }
  // Counts the projectiles in the scene at this moment, not a running total of shots fired.
  std::size_t shots() { return scene().findComponents<ProjectileBase>().size(); }
};

TEST_F(EnemyTurretTest, ItSwingsTowardItsTargetAndFiresOnlyAfterTheDelay) {
  EnemyTurret& t = turret();
  frames(1);
  EXPECT_EQ(t.aiState, EnemyTurret::AIState::Attack);
  // With the two frames already run this makes 62, just short of the 64 in one second. The 8
  // frames further down bring it to 70, past the delay.
  frames(60);  // under the one-second fire delay
  EXPECT_EQ(shots(), 0u);
  const engine::Vec3 facing = object("Pivot").forward();
  // The pivot began at x = 0, so a clear sideways part shows that it turns while the fire delay is
  // still running.
  EXPECT_GT(facing.x, 0.3f);  // turning toward the target at (5, 1, 5)

  frames(8);
  EXPECT_GT(shots(), 0u);
  frames(128);
  const engine::Vec3 aimed = glm::normalize(object("Pivot").forward());
  // Facing the target at 45 degrees means equal x and z, and two more seconds are given to finish
  // the swing.
  EXPECT_NEAR(aimed.x, aimed.z, 0.05f);
}

TEST_F(EnemyTurretTest, AnIdleTurretKeepsItsOwnHeadingFromTheStart) {
  load("Quiet", [](engine::Scene& s) {
    kit::templateManagers(s);
    auto& enemy = s.createObject("Turret");
    // The turret is turned 90 degrees so that its heading differs from the default +z. A pivot
    // that snapped to a fixed direction would show up.
    enemy.setEulerAngles({0.0f, 90.0f, 0.0f});
    enemy.addComponent<Actor>().affiliation = 1;
    auto& pivot = s.createObject("Pivot", &enemy);
    enemy.addComponent<DetectionModule>().detectionSourcePoint = pivot.handle();
    enemy.addComponent<EnemyController>();
    enemy.addComponent<EnemyTurret>().turretPivot = pivot.handle();
  });
  const engine::Vec3 heading = object("Pivot").forward();
  // The heading is compared after each frame, the first included, so a brief jerk that later
  // settles would still fail.
  for (int i = 0; i < 8; ++i) {
    frames(1);
    EXPECT_NEAR(glm::dot(object("Pivot").forward(), heading), 1.0f, 1e-4f) << "frame " << i;
  }
}

TEST_F(EnemyTurretTest, LosingTheTargetReturnsToIdle) {
  EnemyTurret& t = turret();
  frames(2);
  ASSERT_EQ(t.aiState, EnemyTurret::AIState::Attack);
  object("Target").setActive(false);
  frames(64 * 5);  // forgotten after four seconds out of sight
  EXPECT_EQ(t.aiState, EnemyTurret::AIState::Idle);
  // Shots may have been fired before the target was forgotten, so the check is that the count
  // stays the same for another second, not that it is zero.
  const std::size_t fired = shots();
  frames(64);
  EXPECT_EQ(shots(), fired);
}

}  // namespace
}  // namespace game::testing
