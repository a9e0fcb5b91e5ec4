/*
 * Checks a weapon's firing rules: charging, ammunition use, waiting between shots, cooling, burst
 * sounds and the fuel cells that display the ammunition. weapon loads a new range with one gun of
 * the wanted type and runs a frame; the tests drive it through HandleShootInputs or the charge
 * calls and step frames. Projectiles are counted in the active scene, so each reload starts from
 * none.
 */
#include "game/combat/weapons/weapon_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/weapon_effects.h"

namespace game::testing {
namespace {

class WeaponControllerTest : public TemplateFixture {
 protected:
  WeaponController& weapon(WeaponShootType type, int bullets) {
    auto& shot = engine_.resources().addTemplate("Projectiles/Shot", "Shot");
    shot.addComponent<ProjectileBase>();
    load("Range", [type, bullets, prefab = shot.handle()](engine::Scene& s) {
      auto& w = s.createObject("Gun").addComponent<WeaponController>();
      w.shootType = type;
      w.bulletsPerShot = bullets;
      w.projectilePrefab = prefab;
    });
    frames(1);
    return *object("Gun").getComponent<WeaponController>();
  }
  std::size_t shots() { return scene().findComponents<ProjectileBase>().size(); }
};

struct ChargeCase {
  int chargeFrames;  // of 1/64 s; a full charge takes 2 s
  int expectedBullets;
};

// Half a charge of three bullets is 1.5 and must fire 2. With no charge the release still succeeds
// but fires nothing, and in each case it clears the charge.
TEST_F(WeaponControllerTest, AChargedShotFiresItsShareOfTheBullets) {
  for (const ChargeCase& c : {ChargeCase{0, 0}, ChargeCase{64, 2}, ChargeCase{128, 3}}) {
    WeaponController& w = weapon(WeaponShootType::Charge, 3);
    ASSERT_TRUE(w.TryBeginCharge());
    frames(c.chargeFrames);
    EXPECT_FLOAT_EQ(w.currentCharge, static_cast<float>(c.chargeFrames) / 128.0f);
    EXPECT_TRUE(w.TryReleaseCharge());
    EXPECT_EQ(w.lastBulletCount(), c.expectedBullets);
    frames(1);
    EXPECT_EQ(shots(), static_cast<std::size_t>(c.expectedBullets)) << c.chargeFrames << " frames";
    EXPECT_FLOAT_EQ(w.currentCharge, 0.0f);
    EXPECT_FALSE(w.isCharging);
  }
}

// Beginning the charge costs 1 round and the first second of charging another 0.5, so 6.5 of 8
// remain.
TEST_F(WeaponControllerTest, ChargingCostsTheStartAmmoAndTheChargeRate) {
  WeaponController& w = weapon(WeaponShootType::Charge, 1);
  ASSERT_TRUE(w.TryBeginCharge());
  frames(64);
  EXPECT_FLOAT_EQ(w.currentAmmo(), 8.0f - 1.0f - 0.5f);
  EXPECT_FALSE(w.isCooling);
}

// The second call comes in the same frame and is refused, so only one round is spent. At 128
// frames, exactly 2 s, cooling has not begun; two frames later it has, and the ammunition is
// rising.
TEST_F(WeaponControllerTest, ManualShotsWaitBetweenShotsAndCoolingWaitsTwoSeconds) {
  WeaponController& w = weapon(WeaponShootType::Manual, 1);
  EXPECT_TRUE(w.HandleShootInputs(true, true, false));
  EXPECT_FALSE(w.HandleShootInputs(true, true, false));
  EXPECT_FLOAT_EQ(w.currentAmmo(), 7.0f);
  frames(128);
  EXPECT_FALSE(w.isCooling);
  frames(2);
  EXPECT_TRUE(w.isCooling);
  EXPECT_GT(w.currentAmmo(), 7.0f);
}

TEST_F(WeaponControllerTest, ABurstStartsWithItsShotAndItsStartSoundBothHeard) {
  engine::Resources& res = engine_.resources();
  const auto shotSound = engine::registerClip(res, "Sounds/BurstShot", 0.5f);
  const auto start = engine::registerClip(res, "Sounds/BurstStart", 0.5f);
  const auto loop = engine::registerClip(res, "Sounds/BurstLoop", 1.0f);
  load("Range", [=](engine::Scene& s) {
    engine::SceneObject& gun = s.createObject("Gun");
    gun.addComponent<engine::SoundSource>();
    auto& w = gun.addComponent<WeaponController>();
    w.shootType = WeaponShootType::Automatic;
    w.useContinuousShootSound = true;
    w.shootSFX = shotSound;
    w.continuousShootStartSFX = start;
    w.continuousShootLoopSFX = loop;
  });
  frames(1);
  // Only the second flag is set: an automatic weapon fires on it without the first.
  object("Gun").getComponent<WeaponController>()->HandleShootInputs(false, true, false);
  frames(1);
  // The cast is unchecked, so it holds only while the fixture's platform runs on NullAudioBackend.
  const auto& backend =
      static_cast<const engine::NullAudioBackend&>(engine_.system<engine::AudioSystem>()->backend());
  std::vector<std::string> heard;
  for (const auto& [voice, request] : backend.sounding()) heard.push_back(request.clipPath);
  // Sorting makes the comparison independent of the order in which the voices started; the
  // expected list is alphabetical for that reason.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"Sounds/BurstLoop", "Sounds/BurstShot", "Sounds/BurstStart"}));
}

// A ratio of 0.6 over four cells is 2.4 cells: two full, the third at 0.4, the last empty. A
// single cell shows the ratio itself.
TEST_F(WeaponControllerTest, FuelCellsFillFromTheFirstToTheLast) {
  const float expected[] = {1.0f, 1.0f, 0.4f, 0.0f};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(WeaponFuelCellHandler::cellValue(i, 4, 0.6f), expected[i], 1e-6f) << i;
  EXPECT_FLOAT_EQ(WeaponFuelCellHandler::cellValue(0, 1, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(WeaponFuelCellHandler::cellValue(1, 2, 1.0f), 1.0f);
}

TEST_F(WeaponControllerTest, FuelCellsSitBetweenTheirUsedAndUnusedPlaces) {
  WeaponController& w = weapon(WeaponShootType::Manual, 1);
  auto& handler = w.object().addComponent<WeaponFuelCellHandler>();
  for (int i = 0; i < 2; ++i) handler.fuelCells.push_back(scene().createObject("Cell", &w.object()).handle());
  w.HandleShootInputs(true, false, false);
  // Refused, since no time has passed since the first shot, so the ratio drops by one round only.
  w.HandleShootInputs(true, false, false);
  frames(1);
  // One shot of eight: the ratio is 7/8, so the first cell is full and the second three quarters.
  EXPECT_NEAR(handler.fuelCells[0]->localPosition().y, -0.1f, 1e-6f);
  // 7/8 of two cells is 1.75, which leaves 0.75 for this one; a full cell sits at -0.1, so it
  // stands at 0.75 of that.
  EXPECT_NEAR(handler.fuelCells[1]->localPosition().y, -0.075f, 1e-6f);
}

}  // namespace
}  // namespace game::testing
