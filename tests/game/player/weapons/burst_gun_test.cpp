/*
 * Checks the burst guns: how many rounds a pull fires, holding, reloading, the ammunition text,
 * the setters and the camera shake. makeGun loads a scene with one gun of the requested type on a
 * camera, after which a test works the scripted pointer or the R key, runs frames and reads the
 * gun's counters. The gun's times are set as fractions of a second that can be counted in frames
 * of 1/64 s. Each makeGun call loads a new scene, and the tests stop using the earlier gun at that
 * point.
 */
#include "game/player/weapons/burst_gun.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/install.h"
#include "game/player/weapons/hitscan_gun.h"
#include "game/player/weapons/projectile_gun.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Guns on a camera in an empty world; tests pull the trigger through the scripted pointer.
class BurstGunTest : public engine::testing::EngineFixture {
 protected:
  BurstGunTest() : input_(engine::installInput(engine_)) { engine::installPhysics(engine_); }

  template <class G>
  G& makeGun(int magazine, int perTap, bool hold) {
    G* made = nullptr;
    load("Range", [&](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("fps cam");
      cam.addComponent<engine::Camera>();
      auto& shaker = cam.addComponent<CamShake>();
      G& gun = cam.addComponent<G>();
      gun.fpsCam = engine::Handle<engine::Camera>(cam.getComponent<engine::Camera>());
      gun.attackPoint = cam.handle();
      gun.magazineSize = magazine;
      gun.bulletsPerTap = perTap;
      gun.allowButtonHold = hold;
      gun.timeBetweenShooting = 0.25f;
      gun.timeBetweenShots = 1.0f / 16.0f;
      gun.reloadTime = 0.5f;
      // Range and camera shake are set for hitscan guns alone. The branch is dropped at compile
      // time for other types, so those need not have the fields.
      if constexpr (std::is_base_of_v<HitscanGun, G>) {
        gun.range = 100.0f;
        gun.camShake = engine::Handle<CamShake>(&shaker);
      }
      made = &gun;
    });
    // Runs one frame before the gun is handed out, so the test's input comes after the scene's
    // first update.
    frames(1);
    return *made;
  }
  void press() { engine::scriptedInput(engine_)->pressPointer(); }
  void release() { engine::scriptedInput(engine_)->releasePointer(); }
  // Holds the key for exactly one frame. The release is set at the end and is first seen by the
  // frame the caller runs next.
  void key(engine::Key k) {
    engine::scriptedInput(engine_)->setKey(k, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(k, false);
  }

  engine::Input& input_;
};

// The fired count is taken from the magazine once the burst is over, expectShotLeft is the part of
// the burst that found no round, and expectLeftAtEnd is read after any reload has had time to
// finish. With 2 rounds and a burst of 3, two are fired and one remains owed.
struct BurstRow {
  int magazine;
  int perTap;
  bool reloadDuringBurst;  // R goes down in the frame after the pull, while the burst is still firing
  int expectFired;
  int expectShotLeft;
  int expectLeftAtEnd;
};

TEST_F(BurstGunTest, OnePullFiresTheBurstOrWhatIsLeft) {
  for (const BurstRow row :
       {BurstRow{30, 3, false, 3, 0, 27}, BurstRow{2, 3, false, 2, 1, 0}, BurstRow{1, 1, false, 1, 0, 0},
        BurstRow{5, 5, false, 5, 0, 0}, BurstRow{30, 3, true, 3, 0, 30}}) {
    Gun& gun = makeGun<Gun>(row.magazine, row.perTap, false);
    press();
    frames(1);
    release();
    if (row.reloadDuringBurst) key(engine::Key::R);
    // In the row with the reload the magazine still reads 27 at this point, so the burst's three
    // rounds can be counted before the refill hides them.
    frames(24);  // a five-shot burst is over at 4/16 s, the reload not yet (0.5 s)
    EXPECT_EQ(row.magazine - gun.bulletsLeft, row.expectFired) << row.magazine << "/" << row.perTap;
    EXPECT_EQ(gun.bulletsShot, row.expectShotLeft) << row.magazine << "/" << row.perTap;
    frames(48);
    EXPECT_EQ(gun.bulletsLeft, row.expectLeftAtEnd) << "the reload fills the magazine the burst drew on";
  }
}

// Held for a second, the gun is ready at 0, 0.25, 0.5 and 0.75 s, and four bursts of two make 8
// rounds. Without hold the same press gives one burst of two.
TEST_F(BurstGunTest, HoldingTheButtonRefiresOnlyWhenHoldIsAllowed) {
  for (const bool hold : {false, true}) {
    Gun& gun = makeGun<Gun>(30, 2, hold);
    press();
    frames(64);  // one second held: ready again every 0.25 s
    EXPECT_EQ(30 - gun.bulletsLeft, hold ? 8 : 2) << hold;
    release();
  }
}

TEST_F(BurstGunTest, ReloadRefillsOnceAndIgnoresRepeatsAndFullMagazines) {
  Gun& gun = makeGun<Gun>(2, 3, false);
  key(engine::Key::R);
  EXPECT_FALSE(gun.reloading) << "a full magazine does not reload";
  press();
  frames(1);
  release();
  frames(16);
  ASSERT_EQ(gun.bulletsLeft, 0);
  key(engine::Key::R);
  EXPECT_TRUE(gun.reloading);
  frames(16);  // a quarter second in: R again changes nothing
  key(engine::Key::R);
  frames(16);
  // About 33 frames, just over the 0.5 s reload, have passed since the first R but only 16 since
  // the second. A reload started anew by the second press would still be running here.
  EXPECT_FALSE(gun.reloading);
  EXPECT_EQ(gun.bulletsLeft, 2);
  press();
  frames(1);
  release();
  frames(16);
  EXPECT_EQ(gun.bulletsLeft, 0) << "a fresh pull after the reload";
}

// The plain gun shows single rounds, while GunSystem shows whole taps by integer division: 7
// rounds at 3 a tap read as 2, and 30 as 10. With 0 rounds a tap the text is 0 / 0 and no division
// by zero takes place.
TEST_F(BurstGunTest, AmmunitionDisplay) {
  struct Row {
    int left, magazine, perTap;
    const char* gun;
    const char* perTapText;
  };
  for (const Row row : {Row{30, 30, 2, "30 / 30", "15 / 15"}, Row{7, 30, 3, "7 / 30", "2 / 10"},
                        Row{5, 10, 0, "5 / 10", "0 / 0"}}) {
    Gun& gun = makeGun<Gun>(row.magazine, row.perTap, false);
    gun.bulletsLeft = row.left;
    EXPECT_EQ(gun.ammunitionText(), row.gun);
    GunSystem& system = makeGun<GunSystem>(row.magazine, row.perTap, false);
    system.bulletsLeft = row.left;
    EXPECT_EQ(system.ammunitionText(), row.perTapText);
  }
}

TEST_F(BurstGunTest, ProjectileGunMuteWhileSettingsOpenAndTutorialReloadsItself) {
  ProjectileGun& gun = makeGun<ProjectileGun>(3, 1, false);
  gun.shootingEnabled = false;
  press();
  frames(1);
  release();
  EXPECT_EQ(gun.bulletsLeft, 3);
  // The pull must leave no trace: no round is spent and the gun is still ready once shooting is
  // enabled again.
  EXPECT_TRUE(gun.readyToShoot);

  ProjectileGunTutorial& tutorial = makeGun<ProjectileGunTutorial>(1, 1, false);
  // Emptied by hand, so the pull finds no round and must itself start the reload, without the R
  // key.
  tutorial.bulletsLeft = 0;
  press();
  frames(1);
  release();
  EXPECT_TRUE(tutorial.reloading);
}

// A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up
// would make the first 3.
TEST_F(BurstGunTest, SettersRoundHalvesToEven) {
  ProjectileGun& gun = makeGun<ProjectileGun>(3, 1, false);
  gun.SetFireRate(4.0f);
  EXPECT_FLOAT_EQ(gun.timeBetweenShooting, 0.5f);
  gun.SetMagazinSize(2.5f);
  EXPECT_EQ(gun.magazineSize, 2);
  gun.SetMagazinSize(3.5f);
  EXPECT_EQ(gun.magazineSize, 4);
}

TEST_F(BurstGunTest, ShakeRestoresRestPositionEvenWhenShotsOverlap) {
  Gun& gun = makeGun<Gun>(30, 3, false);
  // Longer than the 1/16 s between the shots of a burst, so each following shake starts while the
  // last one is still moving the camera. Taking that displaced position as the rest would leave
  // the camera shifted for good.
  gun.camShakeDuration = 0.1f;
  gun.camShakeMagnitude = 0.5f;
  engine::SceneObject& holder = gun.object();
  // Away from the origin, so that a shake which ended by resetting the position to zero would fail
  // as well.
  holder.setLocalPosition({1.0f, 2.0f, 3.0f});
  press();
  frames(1);
  release();
  frames(64);
  EXPECT_EQ(holder.localPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(gun.camShake->shaking());
}

}  // namespace
}  // namespace game
