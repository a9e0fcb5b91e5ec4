/*
 * Checks the automatic rifle's rate of fire, its bullets, its magazine and reload, and the states
 * that block it. Each test loads a scene with one rifle, holds the trigger by setting a flag in
 * the rifle's static state, runs frames and then counts bullets in the scene or rounds left. That
 * state is not part of any scene and outlives a load, so the fixture resets it at the start of
 * each test.
 */
#include "game/player/weapons/auto_rifle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text_label.h"
#include "game/player/weapons/pack_bullet.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

constexpr const char* kWeaponName = "TEST RIFLE";

// One rifle with its spawn point, weapon-name label and a bullet template; no physics, so bullets stay
// where they are made and can be counted.
class AutoRifleTest : public engine::testing::EngineFixture {
 protected:
  AutoRifleTest() {
    AutomaticGunScriptKavo::state() = AutomaticGunState{};
    // Registered before any load, since the scene setup fetches the template by this path.
    // BulletScript is what the tests count, and the rigidbody carries the launch velocity.
    engine::SceneObject& bullet = engine_.resources().addTemplate("Prefabs/TestBullet", "Bullet");
    bullet.addComponent<engine::Rigidbody>();
    bullet.addComponent<BulletScript>();
  }

  AutomaticGunScriptKavo& load(float fireRate, int ammo) {
    // Named with its class because the fixture's own load hides the inherited one.
    EngineFixture::load("Range", [this, fireRate, ammo](engine::Scene& s) {
      engine::SceneObject& gun = s.createObject("Rifle");
      engine::SceneObject& muzzle = s.createObject("Muzzle", &gun);
      muzzle.setLocalPosition({0.0f, 1.0f, 0.5f});
      // A quarter turn makes the muzzle's forward +x while the gun still faces +z, so a bullet
      // that followed the gun instead of the muzzle would be noticed.
      muzzle.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
      auto& label = s.createObject("WeaponName").addComponent<engine::TextLabel>();
      auto& rifle = gun.addComponent<AutomaticGunScriptKavo>();
      rifle.fireRate = fireRate;
      rifle.ammo = ammo;
      rifle.storedWeaponName = kWeaponName;
      rifle.bulletPrefab = engine_.resources().loadTemplate("Prefabs/TestBullet");
      rifle.bulletSpawnPoint = muzzle.handle();
      rifle.currentWeaponText = engine::Handle<engine::TextLabel>(&label);
    });
    return *engine_.activeScene()->findObject("Rifle")->getComponent<AutomaticGunScriptKavo>();
  }
  std::size_t bullets() { return engine_.activeScene()->findComponents<BulletScript>().size(); }
  void hold(bool held) { AutomaticGunScriptKavo::state().OktoShoot = held; }
  std::string weaponText() {
    return engine_.activeScene()->findObject("WeaponName")->getComponent<engine::TextLabel>()->text;
  }
};

// At 10 shots a second the interval of 0.1 s is 6.4 frames of 1/64 s, so the shot falls in the
// 7th. At 16 a second it is exactly 4 frames, and as it must be exceeded, the shot waits for the
// 5th. At 64 a second with 1/32 s frames every frame is long enough, which gives one shot a frame
// and no more.
TEST_F(AutoRifleTest, FiresAtItsRateWhileTheTriggerIsHeld) {
  // A shot needs strictly more than 1 / fireRate since the last: the frame counts between shots.
  const struct {
    float fireRate;
    float frameTime;
    int framesPerShot;
  } rows[] = {
      {10.0f, 1.0f / 64.0f, 7}, {16.0f, 1.0f / 64.0f, 5}, {16.0f, 1.0f / 32.0f, 3}, {64.0f, 1.0f / 32.0f, 1}};
  for (const auto& row : rows) {
    AutomaticGunScriptKavo& rifle = load(row.fireRate, 100);
    frames(4, row.frameTime);
    // Starts the interval now, so that the first shot is also due after a full count of frames
    // instead of depending on what ran before.
    rifle.lastFired = engine_.time().now();
    hold(true);
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 6 * row.framesPerShot; ++frame) {
      const int before = rifle.currentAmmo;
      engine_.frame(row.frameTime);
      if (rifle.currentAmmo != before) shotFrames.push_back(frame);
    }
    hold(false);
    ASSERT_EQ(shotFrames.size(), 6u) << row.fireRate;
    for (std::size_t i = 0; i < shotFrames.size(); ++i) {
      // The shots must stay evenly spaced: with 7 frames per shot they fall in frames 7, 14 and so
      // on up to 42.
      EXPECT_EQ(shotFrames[i], row.framesPerShot * static_cast<int>(i + 1)) << row.fireRate;
    }
    EXPECT_EQ(bullets(), 6u);
  }
}

TEST_F(AutoRifleTest, BulletLeavesTheMuzzleAlongItsForwardAtBulletForce) {
  AutomaticGunScriptKavo& rifle = load(10.0f, 5);
  hold(true);
  // Eight frames are 0.125 s, which holds one interval of 0.1 s but not two, so a single bullet is
  // expected.
  frames(8);
  hold(false);
  const auto fired = engine_.activeScene()->findComponents<BulletScript>();
  ASSERT_EQ(fired.size(), 1u);
  const engine::SceneObject& bullet = fired.front()->object();
  EXPECT_NEAR(glm::distance(bullet.position(), engine::Vec3(0.0f, 1.0f, 0.5f)), 0.0f, 1e-5f);
  const engine::Vec3 velocity = bullet.getComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.x, rifle.bulletForce, 1e-2f);
  // With both the x part and the whole length equal to the bullet force, nothing is left for y and
  // z.
  EXPECT_NEAR(glm::length(velocity), rifle.bulletForce, 1e-2f);
}

TEST_F(AutoRifleTest, EmptyMagazineStopsTheFireUntilAReload) {
  AutomaticGunScriptKavo& rifle = load(16.0f, 3);
  frames(2);
  EXPECT_EQ(weaponText(), kWeaponName);
  hold(true);
  // At five frames a shot the three rounds are gone after some 15 frames; the rest of the second
  // shows that the held trigger fires nothing more.
  frames(64);
  EXPECT_EQ(bullets(), 3u);
  EXPECT_EQ(rifle.currentAmmo, 0);
  EXPECT_TRUE(rifle.outOfAmmo);
  EXPECT_EQ(weaponText(), AutomaticGunScriptKavo::kOutOfAmmoText);

  rifle.Reload();
  EXPECT_TRUE(rifle.isReloading);
  frames(96);  // the reload's 1.5 s: still nothing
  EXPECT_EQ(bullets(), 3u);
  // Four frames are fewer than the five between shots, so the count can rise by one at most. The
  // interval ran out long ago during the reload, hence the shot without further delay.
  frames(4);  // the button is still held: one shot at once
  EXPECT_FALSE(rifle.isReloading);
  EXPECT_EQ(weaponText(), kWeaponName);
  EXPECT_EQ(bullets(), 4u);
}

TEST_F(AutoRifleTest, ReleasingBetweenShotsFiresNoFurtherBullet) {
  AutomaticGunScriptKavo& rifle = load(10.0f, 30);
  frames(2);
  // Starting the interval here puts the first shot in the 7th frame and the second, if the trigger
  // stayed held, in the 14th. The release comes after the 10th.
  rifle.lastFired = engine_.time().now();
  hold(true);
  frames(7);
  ASSERT_EQ(bullets(), 1u);
  frames(3);
  hold(false);
  frames(64);
  EXPECT_EQ(bullets(), 1u);
}

// Each flag is set alone through a pointer to member, so each must block the fire by itself.
// Unblocked, 32 frames would be enough for several shots at this rate.
TEST_F(AutoRifleTest, BusyGunDoesNotFire) {
  for (bool AutomaticGunScriptKavo::*busy :
       {&AutomaticGunScriptKavo::isReloading, &AutomaticGunScriptKavo::isInspecting,
        &AutomaticGunScriptKavo::isRunning}) {
    AutomaticGunScriptKavo& rifle = load(16.0f, 30);
    rifle.*busy = true;
    hold(true);
    frames(32);
    hold(false);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_EQ(rifle.currentAmmo, 30);
  }
}

TEST_F(AutoRifleTest, TriggerKeepsItsValueAcrossSceneLoads) {
  load(16.0f, 30);
  hold(true);
  // A new rifle in a new scene, and the trigger is not pressed again: it fires because the flag
  // set before this load still holds.
  AutomaticGunScriptKavo& rifle = load(16.0f, 30);
  frames(32);
  EXPECT_LT(rifle.currentAmmo, 30);
}

}  // namespace
}  // namespace game
