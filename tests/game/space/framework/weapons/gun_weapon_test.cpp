/*
 * Checks where guns tell the pilot to aim at a moving target, and how a ship's weapons manager
 * gathers that and hands out the selected target. The free function that solves the meeting point
 * is tested first, on plain numbers. The ship tests then put guns on mounts and compare each gun
 * with that function, and the manager with its guns. Mounting and unmounting decide which weapons
 * the manager knows, so the last test selects a target before its launcher is mounted.
 */
#include "game/space/framework/weapons/gun_weapon.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/lead_target.h"

namespace game::zeltra {
namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();

// A weapon unit with speed and range held in plain fields. The gun asks for them through the base
// class on each query, so a test can change a field and see the effect at once.
class FixedUnit : public engine::ComponentOf<FixedUnit, WeaponUnit> {
 public:
  float speed = 100.0f;
  float range = 1000.0f;
  float Speed() const override { return speed; }
  float Range() const override { return range; }
};

TEST(LeadTargetTest, TheLeadPointIsWhereAShotAndTheTargetArriveTogether) {
  struct Row {
    const char* name;
    engine::Vec3 target;
    engine::Vec3 velocity;
    float speed;
  };
  // Each velocity must be nonzero, since the check divides by its length. For the target coming
  // closer, 100 - 50t = 100t gives t = 2/3 s and a lead point at z 66.7.
  const std::vector<Row> rows = {
      {"crossing", {0, 0, 100}, {30, 0, 0}, 100.0f},
      {"coming closer", {0, 0, 100}, {0, 0, -50}, 100.0f},
      {"running away, slower than the shot", {10, 5, 100}, {0, 0, 60}, 100.0f},
  };
  for (const Row& row : rows) {
    const engine::Vec3 lead = leadTargetPosition(engine::Vec3(0.0f), row.speed, row.target, row.velocity);
    const float shotTime = glm::length(lead) / row.speed;
    const float targetTime = glm::length(lead - row.target) / glm::length(row.velocity);
    EXPECT_NEAR(shotTime, targetTime, 1e-4f) << row.name;
    // The times are compared by lengths, which lose their sign. For the target coming closer, a
    // point at z 200 would also give 2 s for both, but it lies behind the target's motion, and
    // this check rejects it.
    EXPECT_GT(glm::dot(lead - row.target, row.velocity), 0.0f) << row.name << ": ahead of the target";
  }
  // A shot at 50 cannot catch a target leaving at 80, and one without speed reaches nothing, so
  // the target's own position comes back unchanged.
  const engine::Vec3 fleeing{0, 0, 100};
  EXPECT_EQ(leadTargetPosition(engine::Vec3(0.0f), 50.0f, fleeing, {0, 0, 80}), fleeing) << "out of reach";
  EXPECT_EQ(leadTargetPosition(engine::Vec3(0.0f), 0.0f, fleeing, {0, 0, -1}), fleeing) << "no speed";
}

// A ship with two gun modules on two mounts, 2 m either side of its centre, each with one unit.
class GunWeaponTest : public testing::SpaceFixture {
 protected:
  // Runs no frame: the tests count on both guns being mounted as soon as the build is done.
  void ship() {
    build([](engine::Scene& s) {
      engine::SceneObject& root = s.createObject("Ship");
      root.addComponent<Vehicle>();
      root.addComponent<Weapons>();
      for (const float side : {-2.0f, 2.0f}) {
        const std::string name = side < 0.0f ? "Left" : "Right";
        engine::SceneObject& mount = s.createObject(name + "Mount", &root);
        mount.setLocalPosition({side, 0.0f, 0.0f});
        mount.addComponent<ModuleMount>();
        engine::SceneObject& gun = s.createObject(name, &mount);
        gun.addComponent<Module>().m_ID = name;
        GunWeapon& weapon = gun.addComponent<GunWeapon>();
        // Module and unit keep a zero offset from their mount, so each gun's lead is worked out
        // from x = -2 or x = 2.
        weapon.weaponUnits = {
            engine::Handle<WeaponUnit>(&s.createObject(name + "Unit", &gun).addComponent<FixedUnit>())};
      }
    });
  }
};

TEST_F(GunWeaponTest, AGunLeadsATargetInRangeWithFiniteShotsOnly) {
  ship();
  GunWeapon& gun = component<GunWeapon>("Right");
  FixedUnit& unit = component<FixedUnit>("RightUnit");
  const engine::Vec3 target{2, 0, 100};
  const engine::Vec3 velocity{20, 0, 0};
  EXPECT_EQ(gun.GetLeadTargetPosition(target, velocity),
            leadTargetPosition({2, 0, 0}, 100.0f, target, velocity));
  EXPECT_GT(gun.GetLeadTargetPosition(target, velocity).x, 2.0f);
  // The target is 100 m from the gun, twice this range. Range is put back below so that the
  // infinite speed alone accounts for the last result.
  unit.range = 50.0f;
  EXPECT_EQ(gun.GetLeadTargetPosition(target, velocity), target) << "out of range";
  unit.range = 1000.0f;
  unit.speed = kInfinite;
  EXPECT_EQ(gun.GetLeadTargetPosition(target, velocity), target) << "instant shots";
}

TEST_F(GunWeaponTest, TheWeaponsManagerAveragesTheMountedGunsLeadPoints) {
  ship();
  Weapons& weapons = component<Weapons>("Ship");
  ASSERT_EQ(weapons.gunWeapons.size(), 2u) << "each mounted gun once";
  const engine::Vec3 target{0, 0, 100};
  const engine::Vec3 still{0.0f};
  // With a still target both guns answer the target's own position, and so does their average.
  EXPECT_EQ(weapons.GetAverageLeadTargetPosition(target, still), target);
  const engine::Vec3 velocity{0, 30, 0};
  const engine::Vec3 left = component<GunWeapon>("Left").GetLeadTargetPosition(target, velocity);
  const engine::Vec3 right = component<GunWeapon>("Right").GetLeadTargetPosition(target, velocity);
  const engine::Vec3 average = weapons.GetAverageLeadTargetPosition(target, velocity);
  // Both guns are equally far from the target, so their leads rise alike, to about 31.5 m.
  EXPECT_NEAR(average.y, (left.y + right.y) / 2.0f, 1e-4f);

  // Unmounting takes a gun out of the manager's list at once, without a frame in between.
  component<ModuleMount>("LeftMount").UnmountActiveModule();
  component<ModuleMount>("RightMount").UnmountActiveModule();
  EXPECT_TRUE(weapons.gunWeapons.empty());
  EXPECT_EQ(weapons.GetAverageLeadTargetPosition(target, velocity), target) << "no guns: the target itself";
}

TEST_F(GunWeaponTest, TheLaunchersLockersTakeTheSelectedTargetAndALauncherMountedLaterTakesItAtOnce) {
  build([](engine::Scene& s) {
    s.createObject("Radar").addComponent<TrackableSceneManager>();
    s.createObject("Raider").addComponent<Trackable>();
    engine::SceneObject& root = s.createObject("Ship");
    root.addComponent<Vehicle>();
    auto& weapons = root.addComponent<Weapons>();
    weapons.weaponsTargetSelector =
        engine::Handle<TargetSelector>(&s.createObject("Selector", &root).addComponent<TargetSelector>());
    engine::SceneObject& mount = s.createObject("MissileMount", &root);
    // Keeps the launcher off the ship until the test mounts it, so that the selection comes first.
    mount.addComponent<ModuleMount>().mountFirstAvailableModuleAtStart = false;
    engine::SceneObject& launcher = s.createObject("Launcher", &mount);
    launcher.addComponent<Module>().m_ID = "Launcher";
    launcher.addComponent<MissileWeapon>();
    launcher.addComponent<TargetLocker>();
  });
  frames(1);
  Trackable& raider = component<Trackable>("Raider");
  component<TargetSelector>("Selector").Select(&raider);
  TargetLocker& locker = component<TargetLocker>("Launcher");
  EXPECT_EQ(locker.Target(), nullptr) << "not mounted";
  component<ModuleMount>("MissileMount").MountModule("Launcher");
  EXPECT_EQ(locker.Target(), &raider);
  // Taking over the target does not by itself start or complete a lock.
  EXPECT_EQ(locker.LockState(), LockState::NoLock);
  component<TargetSelector>("Selector").Select(nullptr);
  EXPECT_EQ(locker.Target(), nullptr);
}

}  // namespace
}  // namespace game::zeltra
